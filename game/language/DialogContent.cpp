#include "game/language/DialogContent.h"

namespace sw {

SW_DATA_ASSET(DialogContent)

}  // namespace sw
