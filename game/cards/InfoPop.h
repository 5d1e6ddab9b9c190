// InfoPop: a level icon of the world map that shows the place's information while pointed at and opens the
// level's scene when pressed, but only once the map is open (`IsOpenEnd`) and only while its level is
// unlocked. InfoPoPtwo (its own file) is the same pop-up for places that are always open.
//
//   { "type": "InfoPop", "information": "Map/One/Info", "gameScene": "BELevelOne", "levelSelection":
//   "Map/One" }
//
// A press that opens a scene first announces "ChangeImg" on the event bus with the pop-up as its argument
// (an InfoPopBase*, so a listener hears both kinds):
//
//   EventManager::Instance()->AddEventListener<InfoPopBase*>("ChangeImg", this, &Map::OnLeave);
//
// Whether a level is unlocked comes from the map's node on the object `levelSelection` names: any component
// there that implements LevelLock. The map's LevelSelection is meant to be one; until it is, or when the
// field is left empty, the level counts as locked (logged once). A press on a locked place says on the
// map's notice what opens it (LevelLock::LockedLine).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

// What InfoPop asks of a world map node.
class LevelLock : public Component {
 public:
  virtual bool IsUnlocked() const = 0;
  // What opens the place, as the notice says it when the locked place is tapped (a text of the language
  // pair file, "{0}" filled by `LockedArgument`); empty: nothing is said.
  virtual std::string LockedLine() const { return {}; }
  virtual std::string LockedArgument() const { return {}; }
};

// The pop-up behaviour InfoPop and InfoPoPtwo share; they differ in CanInfoPop alone.
class InfoPopBase : public Component {
 public:
  static constexpr const char* changeImgEvent = "ChangeImg";
  static constexpr const char* mapSceneName = "OpenScene";

  Ref<SceneObject> information;
  std::string gameScene;  // empty: opens nothing

  // Whether this place may pop up and open: its level is unlocked.
  virtual bool CanInfoPop() = 0;
  // Tells the player what opens the place, on a press while it cannot open.
  virtual void SayWhyLocked() {}
  // The map is open (`IsOpenEnd`): before that, the icons react to nothing.
  static bool MapIsOpen();

  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerLeave(const PointerEvent&) override;
  void OnPointerPress(const PointerEvent&) override;

 protected:
  template <class T>
  static void DeclareBase(Declaration<T>& d) {
    d.Field("information", &InfoPopBase::information).Field("gameScene", &InfoPopBase::gameScene);
  }
};

class InfoPop : public InfoPopBase {
 public:
  Ref<LevelLock> levelSelection;

  bool CanInfoPop() override;
  void SayWhyLocked() override;

  static void Declare(Declaration<InfoPop>& d) {
    DeclareBase(d);
    d.Field("levelSelection", &InfoPop::levelSelection);
  }

 private:
  bool reportedNoLevel_ = false;
};

}  // namespace sw
