#include "game/services/AudioManager.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(AudioManager)

}  // namespace sw
