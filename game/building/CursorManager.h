// CursorManager: one of the long-lived managers. It follows the first touch in world coordinates (the
// cursor object stands there, at depth 1) and holds the pointer state the whole run shares:
//   isSellOpen   sell mode, flipped by the sell button, read by every Building;
//   isGhostOpen  a cancel of the building ghost is pending (the cancel button), cleared by the ghost;
//   pos          the cleaning point a water collector marks and the levels read; (-100, -100, 0) until then.
// All of it keeps its value from one scene to the next.
#pragma once
#include "engine/core/Math.h"
#include "engine/data/Declaration.h"
#include "game/services/Singleton.h"

namespace sw {

class CursorManager : public Singleton<CursorManager> {
 public:
  static inline bool isSellOpen = false;
  static inline bool isGhostOpen = false;

  Vec2 cursorPos;
  static constexpr Vec3 noPoint{-100, -100, 0};
  Vec3 pos = noPoint;

  void OnFrame() override;

  void SetPos(Vec3 pos) { this->pos = pos; }
  Vec3 GetPos() const { return pos; }

  static void Declare(Declaration<CursorManager>& d) {
    d.Field("cursorPos", &CursorManager::cursorPos).Field("pos", &CursorManager::pos);
  }
};

}  // namespace sw
