// SellBtn: the two screen buttons of a level: SellOK switches sell mode, GhostOK cancels the chosen
// building (the ghost hides in its next frame).
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/building/CursorManager.h"

namespace sw {

class SellBtn : public Component {
 public:
  void SellOK() { CursorManager::isSellOpen = !CursorManager::isSellOpen; }
  void GhostOK() { CursorManager::isGhostOpen = true; }

  static void Declare(Declaration<SellBtn>& d) {
    d.Operation("SellOK", &SellBtn::SellOK).Operation("GhostOK", &SellBtn::GhostOK);
  }
};

}  // namespace sw
