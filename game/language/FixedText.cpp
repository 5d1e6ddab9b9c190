#include "game/language/FixedText.h"

namespace sw {

SW_COMPONENT(FixedText)

}  // namespace sw
