// LevelOneController: the first level: a sun shower over the meadow, one sewage pond, three rats. One climate
// regulator stops the rain for good; the water collector's pay-out cleans the pond and brings `canPlace` into
// reach. Its scene's typewriter does not mark lines done: each introduction line takes two clicks.
#pragma once
#include "game/levels/LevelController.h"

namespace sw {

class LevelOneController : public LevelController<LevelOneController> {
 public:
  static constexpr bool typewriterMarksLines = false;
  static const LevelRules rules;

  static void Declare(Declaration<LevelOneController>& d) {
    DeclareFrame(d);
    d.Field("canPlace", &LevelFrame::canPlace);
  }
};

}  // namespace sw
