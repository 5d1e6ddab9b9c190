// LevelNewIntro: the short story scene that introduces a new level.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class LevelNewIntro : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
};

}  // namespace sw
