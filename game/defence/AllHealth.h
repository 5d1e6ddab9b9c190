// AllHealth: wears every building of the player down by 1 every 4 s (and the base in levels three to
// five). The pass comes when the timer passes the period; time beyond it is dropped.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/defence/PlayerBuildings.h"

namespace sw {

class AllHealth : public Component {
 public:
  static constexpr float period = 4;
  static constexpr int amount = 1;
  static constexpr std::array<std::string_view, 3> baseScenes = {"LevelThree", "LevelFour", "LevelFive"};

  float timer = 0;

  void LoseHealth();

  void OnFrame() override;

  static void Declare(Declaration<AllHealth>& d) { d.Operation("LoseHealth", &AllHealth::LoseHealth); }

 private:
  PlayerBuildings buildings_;
};

}  // namespace sw
