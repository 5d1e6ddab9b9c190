// Destroy: removes its own object `lifetime` seconds of game time after it is created. Effect templates
// (death puffs, hit sparks) carry it to clean up after themselves.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class Destroy : public Component {
 public:
  float lifetime = 2;

  void OnCreate() override;

  static void Declare(Declaration<Destroy>& d) { d.Field("lifetime", &Destroy::lifetime); }
};

}  // namespace sw
