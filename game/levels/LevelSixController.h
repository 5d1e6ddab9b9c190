// LevelSixController: the last level: snow, three regulators, polluted spots; thirty aliens, and a base that
// can be lost.
#pragma once
#include "game/levels/LevelController.h"

namespace sw {

class LevelSixController : public LevelController<LevelSixController> {
 public:
  static constexpr bool typewriterMarksLines = true;
  static const LevelRules rules;

  static void Declare(Declaration<LevelSixController>& d) {
    DeclareFrame(d);
    d.Field("Water", &LevelFrame::Water);
    DeclareLineOperations(d);
  }
};

}  // namespace sw
