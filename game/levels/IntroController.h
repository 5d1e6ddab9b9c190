// IntroController: the opening story scene, told picture by picture through the dialog player.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class IntroController : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
  static inline bool isInit = false;      // the main part of the story has started
};

}  // namespace sw
