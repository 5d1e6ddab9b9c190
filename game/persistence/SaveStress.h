// SaveStress: a test-only mode (`stormward --save-stress`, scripts/kill-test, tests/play/KillTest.cpp)
// in which the game saves everything it stores on every frame, through its own savers: the settings
// store, the progress store, the "Stars" preference and the player card file, each holding one number,
// the generation, that goes up by one a frame. A process killed at any moment must then leave every
// file whole: the generation before or the one being written, never a mix or a cut.
//
//   SaveStress::enabled = true;                               // before the run
//   std::vector<std::string> faults = SaveStress::Check(dataFolder);   // after a kill: empty when sound
//
// Once the first scene after the bootstrap is in, the first frame checks what the last process left
// (each fault logged as an error) and goes on from the newest generation found.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace sw {

class SaveStress : public System {
 public:
  static inline bool enabled = false;

  explicit SaveStress(World&) {}
  void FrameEnd(World& world) override;

  // Writes `generation` into the four places through the game's savers (the save manager must exist).
  static void Save(int generation);
  // What is wrong with the stored files of `dataFolder`: a file that does not load, or holds no whole
  // generation, or generations more than one apart. `newest` gets the newest generation found (0 for a
  // first run's files).
  static std::vector<std::string> Check(const std::string& dataFolder, int* newest = nullptr);

 private:
  std::optional<int> next_;
};

}  // namespace sw
