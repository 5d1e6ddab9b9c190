// BELevelText: the story lines shown in a level's preparation scene.
// A shell until the level frame is built: so far only its run-wide flags, for the code that already refers to
// it.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class BELevelText : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
};

}  // namespace sw
