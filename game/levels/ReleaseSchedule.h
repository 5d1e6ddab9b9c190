// ReleaseSchedule: what a level's release table still holds for the player, read from its controller for
// the displays (the release forecast, the enemy count). Nothing here releases anything: the controller
// alone does.
//
//   if (LevelFrame* level = FindLevelFrame(world))
//     if (UpcomingRelease next = NextRelease(*level))
//       show(level->Mouse[next.first->index], next.time - level->timer, next.count);
//
// An entry still brings an enemy while it is not due (`timer` not past its time), names an enemy of
// `Mouse` that is waiting (hidden, not destroyed), and is not one that card 5 takes away. So an entry
// naming an enemy already out (level five names enemy 16 twice) brings nothing.
#pragma once
#include "game/levels/LevelFrame.h"

namespace sw {

class World;

struct UpcomingRelease {
  const LevelRelease* first = nullptr;  // the first in table order of that moment
  int count = 0;                        // the enemies that moment brings
  float time = 0;                       // level time
  explicit operator bool() const { return first != nullptr; }
};

// The earliest moment of the table that still brings an enemy, or none.
UpcomingRelease NextRelease(LevelFrame& level);

// The enemies of `Mouse` the player still faces: each waiting one that an entry will bring, and each out
// on the field and not dying (nor at no health).
int CountEnemiesToCome(LevelFrame& level);

// The scene's level controller, whichever of the six it is (FindFirst matches one class exactly).
LevelFrame* FindLevelFrame(const World& world);

}  // namespace sw
