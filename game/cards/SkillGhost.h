// SkillGhost: casts the deck's skills in a level, from the skill buttons onto the map.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class SkillGhost : public Component {
 public:
  static inline bool isCardThree = false;  // skill 3 is in effect (its 8 seconds are running)
};

}  // namespace sw
