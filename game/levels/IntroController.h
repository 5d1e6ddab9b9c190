// IntroController: the opening story scene, told picture by picture through the dialog player.
// A shell until the story scenes are built: so far only its run-wide flags, for the code that already refers
// to it.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class IntroController : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
  static inline bool isInit = false;      // the main part of the story has started
};

}  // namespace sw
