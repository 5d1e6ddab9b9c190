#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace sw {

namespace {
Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

bool Selectable::IsSelected() const {
  UiSystem* ui = GetWorld().TryGet<UiSystem>();
  return ui && ui->Selected() == this;
}

Rect Selectable::TouchArea(Rect rect) const {
  const float w = std::max(rect.w, touchSize.x), h = std::max(rect.h, touchSize.y);
  return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

// The order of the tests is the priority. A press needs both flags: dragging off a held control
// drops it to Selected, since the press also selected it, and coming back shows Pressed again.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (IsSelected()) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::StateColor(State state) const {
  Color c = colors.normal;
  switch (state) {
    case State::Normal:
      c = colors.normal;
      break;
    case State::Highlighted:
      c = colors.highlighted;
      break;
    case State::Pressed:
      c = colors.pressed;
      break;
    case State::Selected:
      c = colors.selected;
      break;
    case State::Disabled:
      c = colors.disabled;
      break;
  }
  float m = colors.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::UpdateTint(bool instant) {
  Color wanted = StateColor(CurrentState());
  // A zero duration takes this branch too, which keeps it out of the division below.
  if (instant || colors.fadeDuration <= 0) {
    current_ = from_ = target_ = wanted;
    fadeElapsed_ = colors.fadeDuration;
  } else {
    // A new target starts from the colour shown now, so a state change halfway through a fade does
    // not jump.
    if (wanted != target_) {
      from_ = current_;
      target_ = wanted;
      fadeElapsed_ = 0;
    }
    fadeElapsed_ += GetWorld().time.unscaledDeltaTime;
    current_ = Mix(from_, target_, fadeElapsed_ / colors.fadeDuration);
  }
  if (!targetGraphic) targetGraphic = Object().GetComponent<UiGraphic>();
  if (UiGraphic* g = targetGraphic.Get()) g->tint = current_;
}

void Selectable::AttachToEngine(Component& c, bool attached) {
  auto& selectable = static_cast<Selectable&>(c);
  if (attached) {
    selectable.UpdateTint(true);
    return;
  }
  // Clearing both flags keeps a re-enabled control from coming back pressed. White is the neutral
  // tint, leaving the graphic its own colour.
  selectable.pointerInside_ = selectable.pointerDown_ = false;
  if (UiGraphic* g = selectable.targetGraphic.Get()) g->tint = Color::White();
}

void Selectable::OnFrame() {
  // A release the router did not send us (the pointer lifted far away) still ends the press.
  const Input& input = GetWorld().Get<Input>();
  if (pointerDown_ && !input.GetMouseButton(0) && input.TouchCount() == 0) pointerDown_ = false;
  UpdateTint(false);
}

void Selectable::OnPointerEnter(const PointerEvent&) { pointerInside_ = true; }
void Selectable::OnPointerLeave(const PointerEvent&) { pointerInside_ = false; }

void Selectable::OnPointerPress(const PointerEvent& e) {
  if (!IsInteractable() || e.button != 0) return;
  pointerDown_ = true;
  if (UiSystem* ui = GetWorld().TryGet<UiSystem>()) ui->Select(this);
}

void Selectable::OnPointerRelease(const PointerEvent& e) {
  // Interactability is not checked here, so a control disabled during a press still lets go.
  if (e.button == 0) pointerDown_ = false;
}

}  // namespace sw
