// LevelTwoController: the second level: two regulators stop the rain (for as long as both stand), water
// collectors clean up to three spots, the first two opening `FirstWater` and `SecondWater`; fourteen rats.
#pragma once
#include "game/levels/LevelController.h"

namespace sw {

class LevelTwoController : public LevelController<LevelTwoController> {
 public:
  static constexpr bool typewriterMarksLines = true;
  static const LevelRules rules;

  static void Declare(Declaration<LevelTwoController>& d) {
    DeclareFrame(d);
    d.Field("FirstWater", &LevelFrame::FirstWater)
        .Field("SecondWater", &LevelFrame::SecondWater)
        .Field("isWaterOneClear", &LevelFrame::isWaterOneClear);
    DeclareLineOperations(d);
  }
};

}  // namespace sw
