#include "game/language/LanguageManager.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LanguageManager)

}  // namespace sw
