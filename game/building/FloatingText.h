// FloatingText: a short-lived label that rises and fades, then goes (the "+20" above a paying
// generator). Put it with a WorldText on the object, or on a parent of one.
//   { "type": "FloatingText", "riseSpeed": 0.8, "lifetime": 1.2 }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/WorldText.h"

namespace sw {

class FloatingText : public Component {
 public:
  float riseSpeed = 0.8f;  // world units per second
  float lifetime = 1.2f;   // seconds of game time

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<FloatingText>& d) {
    d.Field("riseSpeed", &FloatingText::riseSpeed).Field("lifetime", &FloatingText::lifetime);
  }

 private:
  Ref<WorldText> text_;
  float startAlpha_ = 1;
  float age_ = 0;
};

}  // namespace sw
