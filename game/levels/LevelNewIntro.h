// LevelNewIntro: the short story scene that introduces a new level.
// A shell until the story scenes are built: so far only its run-wide flags, for the code that already refers
// to it.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class LevelNewIntro : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
};

}  // namespace sw
