// DenfenseTower: repairs every building of the player by 5 every 10 s, with the repair sound before
// each (and the base in levels three to six). Repairs never go above a building's maximum.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/defence/PlayerBuildings.h"

namespace sw {

class DenfenseTower : public Component {
 public:
  static constexpr float period = 10;
  static constexpr int repair = 5;

  float timer = 0;

  void OnFrame() override;

  static void Declare(Declaration<DenfenseTower>&) {}

 private:
  PlayerBuildings buildings_;
};

}  // namespace sw
