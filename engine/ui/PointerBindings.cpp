#include "engine/ui/PointerBindings.h"

namespace sw {

SW_COMPONENT(PointerBindings)

}  // namespace sw
