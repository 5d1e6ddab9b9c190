// BuildingTypeSelectUI: the building buttons. Each button's click is bound to Click with its catalogue
// position:  "onClick": [ { "call": "BuildingTypeSelectUI.Click", "arg": 0 } ]
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class BuildingTypeSelectUI : public Component {
 public:
  // Chooses the type at `id` of "BuildingTypeList"; a position outside the list, or no building manager,
  // is logged and changes nothing.
  void Click(int id);

  static void Declare(Declaration<BuildingTypeSelectUI>& d) {
    d.Operation("Click", &BuildingTypeSelectUI::Click);
  }
};

}  // namespace sw
