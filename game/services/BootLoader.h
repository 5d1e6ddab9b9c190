// BootLoader: sits beside the ManagersLoader in the bootstrap scene and, on the first frame, moves on to
// the game's first scene (the application may set another one, e.g. from its command line), at once:
// that scene is drawn in the game's first frame. A first scene other than the title gets the save system
// started first, as the title would.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace sw {

class BootLoader : public Component {
 public:
  static inline std::string firstScene = "TitleScene";

  void OnStart() override;
};

}  // namespace sw
