// Cardstr: a pack screen's own card loader (see SceneCardStore): loads its lists when it starts, each
// time after reloading progress, every card at level 1.
#pragma once
#include "game/cards/SceneCardStore.h"

namespace sw {

class Cardstr : public SceneCardStore {
 public:
  void OnStart() override { LoadCardData(); }
  void LoadCardData();

  static void Declare(Declaration<Cardstr>& d) {
    DeclareStore(d);
    d.Operation("LoadCardData", &Cardstr::LoadCardData);
  }
};

}  // namespace sw
