/*
 * Registers UiTestProbe as a component, so test scenes can name it.
 */
#include "UiTestProbe.h"

namespace sw {
SW_COMPONENT(UiTestProbe)
}
