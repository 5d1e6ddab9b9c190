// BackgroundMusic: the game's music tracks; the number of each is the index of its source in
// AudioManager::bgm (and so the order of the manager's template).
#pragma once
#include <cstdint>

#include "engine/data/Declaration.h"

namespace sw {

enum class BackgroundMusic : int32_t {
  TitleScene = 0,
  IntroScene = 1,
  LevelOneScene = 2,
  LevelTwoScene = 3,
  End = 4,
};

SW_ENUM_NAMES(BackgroundMusic, {"TitleScene", BackgroundMusic::TitleScene},
              {"IntroScene", BackgroundMusic::IntroScene}, {"LevelOneScene", BackgroundMusic::LevelOneScene},
              {"LevelTwoScene", BackgroundMusic::LevelTwoScene}, {"End", BackgroundMusic::End})

}  // namespace sw
