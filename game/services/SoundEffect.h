// SoundEffect: the game's sound effects; the number of each is the index of its source in
// AudioManager::sfx (and so the order of the manager's template).
#pragma once
#include <cstdint>

#include "engine/data/Declaration.h"

namespace sw {

enum class SoundEffect : int32_t {
  Click = 0,
  Select = 1,
  Typing = 2,
  PopUp = 3,
  UISelect = 4,
  UIPoint = 5,
  Beep = 6,
  CardPlace = 7,
  Coins = 8,
  Hit = 9,
  Shoot = 10,
  StrongShoot = 11,
  Health = 12,
  Alarm = 13,  // an enemy reached the base
};

SW_ENUM_NAMES(SoundEffect, {"Click", SoundEffect::Click}, {"Select", SoundEffect::Select},
              {"Typing", SoundEffect::Typing}, {"PopUp", SoundEffect::PopUp},
              {"UISelect", SoundEffect::UISelect}, {"UIPoint", SoundEffect::UIPoint},
              {"Beep", SoundEffect::Beep}, {"CardPlace", SoundEffect::CardPlace},
              {"Coins", SoundEffect::Coins}, {"Hit", SoundEffect::Hit}, {"Shoot", SoundEffect::Shoot},
              {"StrongShoot", SoundEffect::StrongShoot}, {"Health", SoundEffect::Health},
              {"Alarm", SoundEffect::Alarm})

}  // namespace sw
