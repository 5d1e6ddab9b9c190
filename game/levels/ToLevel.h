// ToLevel: the story music for a scene without a controller of its own, and a plain scene change for its
// buttons.
//
//   { "type": "ToLevel" }
//   "onClick": [ { "object": "Canvas", "call": "ToLevel.Change", "arg": "TitleScene" } ]
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class ToLevel : public Component {
 public:
  // Stops every track and plays the story music.
  void OnStart() override;
  void Change(std::string sceneName);

  static void Declare(Declaration<ToLevel>& d) { d.Operation("Change", &ToLevel::Change); }
};

}  // namespace sw
