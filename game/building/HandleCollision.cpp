#include "game/building/HandleCollision.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/building/BuildingCard.h"

namespace sw {

std::uint64_t HandleCollision::Frame() const { return GetWorld().time.frameCount; }

void HandleCollision::OnPointerEnter(const PointerEvent& e) {
  if (e.pointerId == 0) BuildingCard::Open(GetWorld(), building.Get(), true);  // a mouse looks before it taps
  SceneObject* panel = sellPanel.Get();
  if (!panel) return;
  if (!panel->ActiveSelf()) shownAt_ = Frame();
  panel->SetActive(true);
}

void HandleCollision::OnPointerLeave(const PointerEvent& e) {
  if (e.pointerId == 0) BuildingCard::EndHover(GetWorld(), building.Get());
  SceneObject* panel = sellPanel.Get();
  if (!panel) return;
  // A finger that lifts also leaves; the panel waits for its second tap.
  if (e.pointerId != 0 && e.pointerId == liftedPointer_ && liftedAt_ == Frame()) {
    keptForTouch_ = panel->ActiveSelf();
    return;
  }
  keptForTouch_ = false;
  panel->SetActive(false);
}

void HandleCollision::OnPointerRelease(const PointerEvent& e) {
  if (e.pointerId == 0) return;
  liftedPointer_ = e.pointerId;
  liftedAt_ = Frame();
}

void HandleCollision::OnPointerPress(const PointerEvent&) {
  pressedAt_ = Frame();
  SceneObject* panel = sellPanel.Get();
  if (!panel || !panel->ActiveInHierarchy() || shownAt_ == Frame()) {
    BuildingCard::Open(GetWorld(), building.Get(), false);  // a tap that sells nothing shows what it is
    return;
  }
  Building::Sell(building.Get(), "HandleCollision");
}

void HandleCollision::OnFrame() {
  if (!keptForTouch_) return;
  SceneObject* panel = sellPanel.Get();
  if (!panel || !panel->ActiveSelf()) {
    keptForTouch_ = false;
    return;
  }
  const Input& input = GetWorld().Get<Input>();
  bool pressed =
      input.GetMouseButtonDown(0) || (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began);
  // A press on this part has already stamped this frame, provided pointer events run before
  // OnFrame; only presses elsewhere hide the panel.
  if (pressed && pressedAt_ != Frame()) {
    keptForTouch_ = false;
    panel->SetActive(false);
  }
}

SW_COMPONENT(HandleCollision)

}  // namespace sw
