// TeamManager: one team card of the team choice panel (Angel or Demon). Pointing at the card opens its
// information pop-up in the current language; pressing it while the pop-up is open asks for confirmation,
// and the dialog's confirm control stores the team.
//
//   { "type": "TeamManager", "popInfoCN": "Team/Angel/InfoCN", "popInfoEN": "Team/Angel/InfoEN",
//     "popLine": "Team/Angel/Line", "confirm": "Team/AngelConfirm" }
//   confirm control:  "onClick": [ { "object": "Team/Angel", "call": "TeamManager.PlayUIConfirm", "arg": 1 }
//   ] back control:     "onClick": [ { "object": "Team/Angel", "call": "TeamManager.Rethink" } ]
//
// Entering toggles `onlyOnce` (it does not set it): on a phone a tap enters and presses in one frame, so one
// tap shows the pop-up and the confirmation together.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class TeamManager : public Component {
 public:
  Ref<SceneObject> popInfoCN;
  Ref<SceneObject> popInfoEN;
  Ref<SceneObject> popLine;
  Ref<SceneObject> confirm;
  bool onlyOnce = false;  // the pop-up is open: the next press asks for confirmation

  void OnStart() override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerPress(const PointerEvent&) override;
  void OnPointerLeave(const PointerEvent&) override;

  void PlayUISelect();
  // Closes the confirmation; the next press opens the pop-up again.
  void Rethink();
  // Stores the team (1 Angel, 2 Demon) and writes the progress.
  void PlayUIConfirm(std::int32_t num);

  static void Declare(Declaration<TeamManager>& d) {
    d.Field("popInfoCN", &TeamManager::popInfoCN)
        .Field("popInfoEN", &TeamManager::popInfoEN)
        .Field("popLine", &TeamManager::popLine)
        .Field("confirm", &TeamManager::confirm)
        .Field("onlyOnce", &TeamManager::onlyOnce)
        .Operation("PlayUISelect", &TeamManager::PlayUISelect)
        .Operation("Rethink", &TeamManager::Rethink)
        .Operation("PlayUIConfirm", &TeamManager::PlayUIConfirm);
  }

 private:
  // The pop-up of the language shown now.
  Ref<SceneObject>& PopInfo();
  void ShowPopUp();
};

}  // namespace sw
