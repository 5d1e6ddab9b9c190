// ReadId: marks a skill button with the id (1 to 12) of the card it casts. The level controller writes it
// when it sets up the deck; SkillGhost reads it at the tap.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class ReadId : public Component {
 public:
  std::int32_t id = 0;

  static void Declare(Declaration<ReadId>& d) { d.Field("id", &ReadId::id); }
};

}  // namespace sw
