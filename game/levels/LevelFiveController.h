// LevelFiveController: the fifth level: snow, three regulators, orbital waste; nineteen aliens, and a base
// that can be lost.
#pragma once
#include "game/levels/LevelController.h"

namespace sw {

class LevelFiveController : public LevelController<LevelFiveController> {
 public:
  static constexpr bool typewriterMarksLines = true;
  static const LevelRules rules;

  static void Declare(Declaration<LevelFiveController>& d) {
    DeclareFrame(d);
    d.Field("Water", &LevelFrame::Water);
    DeclareLineOperations(d);
  }
};

}  // namespace sw
