// The run-wide flags every level controller carries. Each controller class gets its own copy (the
// template parameter is the controller), so level two's deck never switches level one's card 5 on.
// Read as `LevelOneController::isCard5` by the code that depends on a level's deck or dialog.
#pragma once

namespace sw {

template <class Controller>
class LevelControllerFlags {
 public:
  static inline bool isCard5 = false;     // the deck of this level held card 5; never cleared in a run
  static inline bool isCard11 = false;    // the deck of this level held card 11; never cleared in a run
  static inline bool isFinished = false;  // the current dialog line is fully shown
  static inline bool onlyOnce = false;    // the level's start-up ran and the hand-over is still ahead

  // A fresh run starts with every flag off.
  static void ResetFlags() { isCard5 = isCard11 = isFinished = onlyOnce = false; }
};

}  // namespace sw
