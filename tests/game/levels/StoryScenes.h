// Helpers for the story, world-map and skill-tree tests: a run booted to the title, scene changes through
// the game's own scene changer, progress put into the record before a scene loads, and flags read back
// from the file.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/RichLabel.h"
#include "game/persistence/FileAccess.h"
#include "game/persistence/SaveManager.h"
#include "game/services/TransManager.h"
#include "support/Sim.h"

namespace sw::test {

// Frames until `scene` is in and its transition over (at most ten seconds).
inline bool WaitForScene(Sim& sim, const std::string& scene) {
  for (int frame = 0; frame < 600; ++frame) {
    if (sim->ActiveSceneName() == scene && !sim->Transition().Busy()) return true;
    sim.Frames(1);
  }
  return false;
}

// The progress record changed by `change` and saved, as earlier play would have left it.
inline void SetProgress(const std::function<void(SaveManager&)>& change) {
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  change(*save);
  save->SaveLevel();
}

// A progress flag as the file has it (the one in memory is turned over first, so it cannot answer).
inline bool Stored(bool SaveManager::*flag) {
  SaveManager* save = SaveManager::Instance();
  save->*flag = !(save->*flag);
  save->LoadLevel();
  return save->*flag;
}

inline std::string LevelFile() {
  return (std::filesystem::path(FileAccess::BasePath()) / "LevelSettings.json").string();
}

// Puts the progress file's modification time a year back, so that any rewrite shows.
inline void BackDateLevelFile() {
  std::filesystem::last_write_time(
      LevelFile(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365));
}
inline bool LevelFileRewrittenSinceBackDating() {
  return std::filesystem::last_write_time(LevelFile()) >
         std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
}

// An object of the scene by path, shown or hidden.
inline SceneObject* Object(Sim& sim, const char* path) {
  return World::FindPath(path, {&sim->SceneRoots()}, false);
}

inline const std::string& BoxText(Sim& sim, const char* path) {
  static const std::string none = "<no box>";
  SceneObject* box = Object(sim, path);
  RichLabel* label = box ? box->GetComponent<RichLabel>() : nullptr;
  return label ? label->text : none;
}

inline bool Shown(Sim& sim, const char* path) {
  SceneObject* object = Object(sim, path);
  return object && object->ActiveInHierarchy();
}

// A tap in the middle of the screen: what completes or advances a dialog line.
inline void Tap(Sim& sim) { sim.TapScreen({960, 400}); }

}  // namespace sw::test
