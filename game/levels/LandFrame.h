// LandFrame: on a land area (an object with a collider), shows the area's frame and slot marks (the
// sprites on it and its children) only while its collider lies under them. A reclaimed area that its level
// keeps out of reach (the collider's offset moved away) until its spot is clean shows no frame before it
// opens, so it does not look buildable.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class SpriteRenderer;

class LandFrame : public Component {
 public:
  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<LandFrame>&) {}

 private:
  void Follow();

  std::vector<Ref<SpriteRenderer>> pictures_;
};

}  // namespace sw
