// SaveOnLeave: when the app goes to the background or ends, every save the game keeps is written again
// through its owner's own save: the progress, the "Stars" preference, the settings and the player card
// file. A system may end an app in the background without a word, so nothing may wait for a later save.
//
//   SaveOnLeave::SaveAll();   // what the lifecycle's EnterBackground and Terminating do
//
// The progress and the preferences are written from what the game holds, so a write that failed earlier
// (a full disk) is made now. The settings are written as they are in force: the volumes the save manager
// holds, the resolution and the language as stored (the manager's flags for those follow the store only at
// its next full load, so they are the fallback). The card collection has no copy in memory that is sure
// to be newer than its file (each screen writes it whole at once), so the file is written as it stands.
// Nothing is written before the save manager has started (it holds only defaults then), and a damaged
// store is left as it is for the player's own next save (which keeps it aside first).
#pragma once
#include "engine/core/AppLifecycle.h"
#include "engine/core/System.h"

namespace sw {

class SaveOnLeave : public System {
 public:
  explicit SaveOnLeave(World& world);
  ~SaveOnLeave() override;

  // Writes every save; the number of files written (logged).
  static int SaveAll();

 private:
  void AppEventRaised(AppEvent event);
  World& world_;
};

}  // namespace sw
