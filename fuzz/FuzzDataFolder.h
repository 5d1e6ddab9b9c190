// The data folder of a fuzz target, kept in memory (Files::SetDataFolderInMemory): what the game writes
// while it runs (saves, preferences, the card file) stays inside the process, so a run writes nothing to
// the disk, leaves no folder behind however it ends, and spends no system calls on its saves. The
// game's own save and preference code still runs on it, as on a device.
//
//   FuzzDataFolder::Use();     // once: the data folder is the memory table
//   FuzzDataFolder::Fresh();   // per input: no saved files, as at a first start, so a finding replays alone
#pragma once
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

class FuzzDataFolder {
 public:
  // Under a file, so never a folder on disk: a write that went around the table fails rather than lands.
  static constexpr const char* kPath = "/dev/null/stormward-data";

  static void Use() {
    static const bool once = (sw::Files::SetDataFolderInMemory(kPath), true);
    (void)once;
  }
  static void Fresh() {
    Use();
    sw::Files::ClearDataFolderInMemory();
    sw::Preferences::Reload();
  }
};
