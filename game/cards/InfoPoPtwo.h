// InfoPoPtwo: the world map's pop-up for a place that is always open (InfoPop without a level node): it
// shows its information while pointed at and, when `gameScene` is set, opens that scene on a press; like
// InfoPop, only once the map is open (`IsOpenEnd`).
//
//   { "type": "InfoPoPtwo", "information": "Map/Harbour/Info", "gameScene": "" }
#pragma once
#include "game/cards/InfoPop.h"

namespace sw {

class InfoPoPtwo : public InfoPopBase {
 public:
  bool CanInfoPop() override { return true; }

  static void Declare(Declaration<InfoPoPtwo>& d) { DeclareBase(d); }
};

}  // namespace sw
