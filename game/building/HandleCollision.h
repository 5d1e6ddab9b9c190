// HandleCollision: a building part (with a collider) that sells its building when pressed while its
// sell panel shows. The pointer entering shows `sellPanel`, leaving hides it.
//
// A press sells only when the panel already showed before that press's frame. A mouse enters (and so
// shows the panel) before it presses, and sells as it always did. A finger enters and presses in one
// frame: its first tap only shows the panel, which then stays when the finger lifts, and a second tap
// on the part sells; a tap anywhere else puts the panel away. A press that sells nothing, and a mouse
// pointing at the part, open the building's card (BuildingCard), which changes nothing of this.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/Building.h"

namespace sw {

class HandleCollision : public Component {
 public:
  Ref<SceneObject> sellPanel;
  Ref<Building> building;

  void OnFrame() override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerLeave(const PointerEvent& e) override;
  void OnPointerPress(const PointerEvent& e) override;
  void OnPointerRelease(const PointerEvent& e) override;

  static void Declare(Declaration<HandleCollision>& d) {
    d.Field("sellPanel", &HandleCollision::sellPanel).Field("building", &HandleCollision::building);
  }

 private:
  std::uint64_t Frame() const;
  std::uint64_t shownAt_ = UINT64_MAX;    // the frame the pointer last showed the panel in
  std::uint64_t pressedAt_ = UINT64_MAX;  // the frame of the last press on this part
  std::uint64_t liftedAt_ = UINT64_MAX;   // the frame a finger last lifted from this part
  int liftedPointer_ = -1;
  bool keptForTouch_ = false;  // the panel stays after a finger lifted from it
};

}  // namespace sw
