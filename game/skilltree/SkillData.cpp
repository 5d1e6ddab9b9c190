#include "game/skilltree/SkillData.h"

namespace sw {

SW_DATA_ASSET(SkillData)

}  // namespace sw
