// SkillGhost: casts the deck's skills in a level, from the skill buttons onto the map.
// A shell until the skills work is built: so far only its run-wide flags, for the code that already refers to
// it.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class SkillGhost : public Component {
 public:
  static inline bool isCardThree = false;  // skill 3 is in effect (its 8 seconds are running)
};

}  // namespace sw
