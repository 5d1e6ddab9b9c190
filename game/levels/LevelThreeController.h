// LevelThreeController: the third level: rain and fog, two regulators, each cleaned spot opening its area of
// `Water`; twenty-six enemies, and a base that can be lost.
#pragma once
#include "game/levels/LevelController.h"

namespace sw {

class LevelThreeController : public LevelController<LevelThreeController> {
 public:
  static constexpr bool typewriterMarksLines = true;
  static const LevelRules rules;

  static void Declare(Declaration<LevelThreeController>& d) {
    DeclareFrame(d);
    d.Field("Water", &LevelFrame::Water);
    DeclareLineOperations(d);
  }
};

}  // namespace sw
