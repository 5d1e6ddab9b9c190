// One run of the game per fuzz input, started as the game starts one: a new world (sharing the assets
// earlier runs read and parsed, as one long run would), the run-wide flags and the screen as at start-up,
// an empty data folder in memory (FuzzDataFolder.h), the long-lived managers made by the game's own
// ManagersLoader template and the save system started, as a level started from the command line has
// them (BootLoader). The input's scene then loads over that, as it would after the title: without the
// managers a level scene is refused at once (its buttons name "TransManager"), and nothing of the game
// past the loader would be reached. End() lets the whole world go, so every input starts from the same
// state (a finding replays on its own) and what a run fails to free shows as a leak of that input.
//
// A scene the loader refuses leaves the world as it was (the engine's promise: the current scene goes
// on), so after a refusal the next input gets the same untouched run, and only a loaded scene costs a
// new one:
//
//   sw::World& world = FuzzGameRun::Start();          // the untouched run, made when there is none
//   if (world.LoadSceneFromJson(text, "fuzz")) { ... world.Frame(1.0f / 60.0f); ...; FuzzGameRun::End(); }
#pragma once
#include <cstdlib>
#include <memory>

#include "FuzzDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/platform/Screen.h"
#include "game/persistence/SaveManager.h"

class FuzzGameRun {
 public:
  static sw::World& Start() {
    static const bool quiet = (sw::Log::SetEcho(std::getenv("FUZZ_ECHO") != nullptr), true);
    (void)quiet;
    sw::Log::Captured().Clear();
    if (World()) return *World();
    sw::RunStatics::ResetAll();
    sw::Screen::ResetForNewRun();
    FuzzDataFolder::Fresh();
    sw::Log::Captured().Clear();
    World() = std::make_unique<sw::World>(sw::WorldOptions{"", 12345, SharedAssets()});
    sw::World& world = *World();
    SharedAssets() = world.SharedAssets();
    if (sw::Template managers = world.GetAssets().LoadTemplate("ManagersLoader")) world.Instantiate(managers);
    if (sw::SaveManager* save = sw::SaveManager::Instance()) save->Init();
    return world;
  }

  static void End() {
    World().reset();
    sw::Log::Captured().Clear();
  }

 private:
  static std::unique_ptr<sw::World>& World() {
    static std::unique_ptr<sw::World> world;
    return world;
  }
  static std::shared_ptr<sw::Assets>& SharedAssets() {
    static std::shared_ptr<sw::Assets> assets;
    return assets;
  }
};
