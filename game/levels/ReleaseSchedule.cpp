/*
 * Works out what is still to come by holding the release table against the live level: its clock,
 * the state of the enemies in `Mouse` and the card 5 rule. NextRelease and CountEnemiesToCome
 * share the test in Brings, so the forecast and the count agree on which entries still matter.
 * Nothing is cached; each call scans the table afresh.
 */
#include "game/levels/ReleaseSchedule.h"

#include <cstddef>

#include "engine/core/World.h"
#include "game/defence/HealthSystem.h"
#include "game/enemies/Enemy.h"
#include "game/levels/LevelFiveController.h"
#include "game/levels/LevelFourController.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/LevelSixController.h"
#include "game/levels/LevelThreeController.h"
#include "game/levels/LevelTwoController.h"

namespace sw {

namespace {

// The enemy's own active flag tells whether it has been released. An index outside `Mouse` gives
// null, as an empty reference does.
SceneObject* Waiting(const LevelFrame& level, int index) {
  if (index < 0 || std::size_t(index) >= level.Mouse.size()) return nullptr;
  SceneObject* enemy = level.Mouse[std::size_t(index)].Get();
  return enemy && !enemy->IsDestroyed() && !enemy->ActiveSelf() ? enemy : nullptr;
}

bool Brings(LevelFrame& level, const LevelRelease& release, bool cardFiveRemoves) {
  // The comparison is strict: at exactly the release time the entry still counts as upcoming.
  if (level.timer > release.time) return false;  // due: the controller has released it
  if (release.cardFive && cardFiveRemoves) return false;
  return Waiting(level, release.index) != nullptr;
}

// An earlier entry of the same moment that names the same enemy: it comes once.
bool NamedBefore(std::span<const LevelRelease> releases, const LevelRelease* entry) {
  // The loop ends on the entry's address, so `entry` must point into `releases` itself, not to a
  // copy.
  for (const LevelRelease* r = releases.data(); r != entry; ++r)
    if (r->time == entry->time && r->index == entry->index) return true;
  return false;
}

}  // namespace

UpcomingRelease NextRelease(LevelFrame& level) {
  const std::span<const LevelRelease> releases = level.Rules().releases;
  const bool cardFiveRemoves = level.RemovesCardFiveReleases();
  UpcomingRelease next;
  for (const LevelRelease& release : releases) {
    if (!Brings(level, release, cardFiveRemoves)) continue;
    // The table need not be sorted. Level six lists {66, 11}, then 67 and 70, then {66, 14}: at
    // time 65, with both waiting, the first sets the count to 1 and the last raises it to 2. If
    // card 5 removes enemy 11, only 14 counts.
    if (!next || release.time < next.time) {
      next = {&release, 1, release.time};
    } else if (release.time == next.time && !NamedBefore(releases, &release)) {
      ++next.count;
    }
  }
  return next;
}

int CountEnemiesToCome(LevelFrame& level) {
  const std::span<const LevelRelease> releases = level.Rules().releases;
  const bool cardFiveRemoves = level.RemovesCardFiveReleases();
  int count = 0;
  for (std::size_t i = 0; i < level.Mouse.size(); ++i) {
    SceneObject* enemy = level.Mouse[i].Get();
    if (!enemy || enemy->IsDestroyed()) continue;
    if (enemy->ActiveSelf()) {
      // Out on the field: it counts until it dies (its death, or health at 0 from a hit not yet reacted to).
      Enemy* walker = enemy->GetComponent<Enemy>();
      // An active object with neither an Enemy nor a HealthSystem counts as alive.
      const HealthSystem* health = walker ? walker->Health() : enemy->GetComponent<HealthSystem>();
      if (!(walker && walker->IsDying()) && !(health && health->IsDead())) ++count;
      continue;
    }
    for (const LevelRelease& release : releases)
      if (release.index == int(i) && Brings(level, release, cardFiveRemoves)) {
        ++count;
        // Counts enemies, not entries: enemy 16, named at 75 and 76 in level six, adds one.
        break;
      }
  }
  return count;
}

// All six searches run on every call, so callers that need the level each frame should keep the
// result.
LevelFrame* FindLevelFrame(const World& world) {
  LevelFrame* found[] = {world.FindFirst<LevelOneController>(),   world.FindFirst<LevelTwoController>(),
                         world.FindFirst<LevelThreeController>(), world.FindFirst<LevelFourController>(),
                         world.FindFirst<LevelFiveController>(),  world.FindFirst<LevelSixController>()};
  for (LevelFrame* level : found)
    if (level) return level;
  return nullptr;
}

}  // namespace sw
