// LevelFourController: the fourth level: snow, two regulators, orbital waste to recycle; twelve aliens, and a
// base that can be lost.
#pragma once
#include "game/levels/LevelController.h"

namespace sw {

class LevelFourController : public LevelController<LevelFourController> {
 public:
  static constexpr bool typewriterMarksLines = true;
  static const LevelRules rules;

  static void Declare(Declaration<LevelFourController>& d) {
    DeclareFrame(d);
    d.Field("Water", &LevelFrame::Water);
    DeclareLineOperations(d);
  }
};

}  // namespace sw
