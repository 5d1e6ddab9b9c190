// AllHealthTwo: wears every building of the player down by 2 every 3 s (and the base in levels three to
// six). The pass comes when the timer passes the period; time beyond it is dropped.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/defence/PlayerBuildings.h"

namespace sw {

class AllHealthTwo : public Component {
 public:
  static constexpr float period = 3;
  static constexpr int amount = 2;

  float timer = 0;

  void LoseHealth();

  void OnFrame() override;

  static void Declare(Declaration<AllHealthTwo>& d) { d.Operation("LoseHealth", &AllHealthTwo::LoseHealth); }

 private:
  PlayerBuildings buildings_;
};

}  // namespace sw
