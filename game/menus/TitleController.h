// TitleController: the title screen and its stacked menus.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class TitleController : public Component {
 public:
  // Set by the language manager when the language changes on the title screen; this controller
  // clears it once it has redrawn its texts.
  bool hasLangChangeInTitle = true;
};

}  // namespace sw
