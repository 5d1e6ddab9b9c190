// GameState: the game speeds of the pause panel, each with its time scale and its label.
#pragma once
#include <cstdint>

#include "engine/data/Declaration.h"

namespace sw {

enum class GameState : std::int32_t { slow = 0, normal = 1, fast = 2 };

SW_ENUM_NAMES(GameState, {"slow", GameState::slow}, {"normal", GameState::normal}, {"fast", GameState::fast})

// The time scale and label of a speed; false for a value outside the enumeration.
inline bool GameSpeed(GameState state, float& timeScale, const char*& label) {
  switch (state) {
    case GameState::slow:
      timeScale = 0.5f, label = "0.5x";
      return true;
    case GameState::normal:
      timeScale = 1, label = "1x";
      return true;
    case GameState::fast:
      timeScale = 2, label = "2x";
      return true;
  }
  return false;
}

}  // namespace sw
