// BELevelText: the story lines shown in a level's preparation scene.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class BELevelText : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
};

}  // namespace sw
