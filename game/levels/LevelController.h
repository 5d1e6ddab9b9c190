// LevelController<Self>: a level controller class. It is a LevelFrame run by `Self::rules` and carries the
// class-wide flags of `Self` (LevelControllerFlags), so every level keeps its own card 5, card 11,
// line-done and introduction flags for the whole run.
//
//   class LevelSevenController : public LevelController<LevelSevenController> {
//    public:
//     static const LevelRules rules;                       // releases, thresholds, cleaning, writes
//     static void Declare(Declaration<LevelSevenController>& d) { DeclareFrame(d); ... }
//   };
//
// `SetFinished`/`SetFinishedFalse` exist for the classes whose scene's typewriter marks lines done
// (`Self::typewriterMarksLines`); level one has neither, so there only the dialog player sets the flag.
#pragma once
#include "engine/core/RunStatics.h"
#include "game/levels/LevelControllerFlags.h"
#include "game/levels/LevelFrame.h"

namespace sw {

// Asked through a function so that the constraint waits for `Self` to be complete (clang 14 substitutes
// a requires-clause naming `Self::` while the class is still being declared, and fails there).
template <class Self>
constexpr bool TypewriterMarksLines() {
  return Self::typewriterMarksLines;
}

template <class Self>
class LevelController : public LevelFrame, public LevelControllerFlags<Self> {
 public:
  using ClassFlags = LevelControllerFlags<Self>;

  LevelController() : LevelFrame(Self::rules) {}

  void SetFinished() requires(TypewriterMarksLines<Self>()) { ClassFlags::isFinished = true; }
  void SetFinishedFalse() requires(TypewriterMarksLines<Self>()) { ClassFlags::isFinished = false; }

 protected:
  LevelClassFlags Flags() override {
    return {ClassFlags::isCard5, ClassFlags::isCard11, ClassFlags::isFinished, ClassFlags::onlyOnce};
  }

  template <class T>
  static void DeclareLineOperations(Declaration<T>& d) {
    d.Operation("SetFinished", &LevelController::SetFinished)
        .Operation("SetFinishedFalse", &LevelController::SetFinishedFalse);
  }
};

}  // namespace sw
