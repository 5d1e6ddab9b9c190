// LevelSelection: one node of the world map. Each frame it works out from the progress record whether its
// level is unlocked (every node of `preLevel` finished) and won, and shows it: icons grey while locked and
// white once unlocked, stars grey until the level is won and light blue after (as many as the level's
// stars), the path to the next node and no pollution once won. Before the map is open (`IsOpenEnd`) every
// child of the node is hidden. The node's button opens a scene while the node is unlocked:
//
//   { "name": "Two", "components": [ { "type": "LevelSelection", "levelName": "LevelTwo",
//       "preLevel": [ "Map/One" ], "icons": [ "Map/Two/Icon" ], "stars": [ "Map/Two/Star1", ... ],
//       "pollution": "Map/Two/Pollution", "path": "Map/Two/Path", "infoPoP": "Map/Two/Icon",
//       "lockedNote": "Map/Two/Locked" } ], ... }
//   "onClick": [ { "object": "Map/Two", "call": "LevelSelection.PressSelection", "arg": "BELevelTwo" } ]
//
// The icons' pop-ups (InfoPop, `levelSelection` naming the node) ask it whether the place is open.
// `lockedNote` (a small label saying what opens the node) shows while the node is locked. The shows and
// hides of a frame are settled before they are applied, so a child keeps its state from frame to frame
// instead of being switched on and off again.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/UiGraphic.h"
#include "game/cards/InfoPop.h"

namespace sw {

class LevelSelection : public LevelLock {
 public:
  bool isUnlocked = false;  // every node of preLevel is finished (worked out each frame)
  bool isFinished = false;  // the level is won (never cleared within a visit)
  std::string levelName;    // "LevelOne" .. "LevelSix", "LevelSeven"
  std::vector<Ref<SceneObject>> stars;
  std::vector<Ref<LevelSelection>> preLevel;  // empty: always unlocked
  std::vector<Ref<SceneObject>> icons;
  Ref<SceneObject> pollution;
  Ref<SceneObject> path;
  Ref<SceneObject> infoPoP;
  Ref<SceneObject> lockedNote;

  static constexpr Color grey{123.0f / 255.0f, 123.0f / 255.0f, 123.0f / 255.0f, 1};
  static constexpr Color lightBlue{119.0f / 255.0f, 216.0f / 255.0f, 1, 1};
  static constexpr Color white{1, 1, 1, 1};

  void OnFrame() override;
  // What the place's pop-up (InfoPop) asks.
  bool IsUnlocked() const override { return isUnlocked; }
  // The English of `lockedNote`'s label ("Win Level One first"); without one, "Win level {0} first" with
  // the number of the first node of `preLevel` not yet won.
  std::string LockedLine() const override;
  std::string LockedArgument() const override;

  // Opens `_LevelName` when the node is unlocked; a locked node says what opens it (LockedLine) on the
  // map's notice.
  void PressSelection(std::string _LevelName);
  void UnlockLevel();
  void UpdateLevelImage();

  // Whether the progress record shows `level` won, and how many stars it earned. An unknown name is
  // never won.
  struct Result {
    bool known = false;
    bool won = false;
    int stars = 0;
  };
  static Result LevelResult(const std::string& level);

  static void Declare(Declaration<LevelSelection>& d);

 private:
  void Show(const Ref<SceneObject>& object, bool shown);
  static void Colour(const Ref<SceneObject>& object, Color color);

  // The frame's settled shows and hides, applied at its end (reused, so a steady frame allocates nothing).
  std::vector<std::pair<SceneObject*, bool>> planned_;
  bool planning_ = false;
  bool reportedName_ = false;
};

}  // namespace sw
