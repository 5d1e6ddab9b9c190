/*
 * Keeps one limited value and mirrors it into the fill and knob. Pointer positions, normalized
 * values and direct calls all end in Set, the one place that stores, shows and notifies after
 * creation.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace sw {

SW_COMPONENT(Slider)

float Slider::Limit(float value) const {
  // The bounds are sorted because std::clamp needs lo <= hi and the range may run backwards. NaN
  // would pass through the clamp, so it becomes the low bound first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(value)) value = lo;
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also holds for a reversed range: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  float limited = Limit(value);
  // Compared after limiting, so dragging past an end or within one whole step calls nobody.
  if (limited == value_) return;
  value_ = limited;
  ShowValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnCreate() {
  // The data may give the value before its range; limit it once both are known, without a call.
  value_ = Limit(value_);
}

void Slider::OnEnable() { ShowValue(); }

void Slider::ShowValue() {
  float t = NormalizedValue();
  if (Image* image = fill.Get()) image->fillAmount = t;
  if (UiRect* rect = knob.Get()) rect->anchorMin.x = rect->anchorMax.x = t;
}

void Slider::FollowPointer(const PointerEvent& e) {
  if (!IsInteractable() || e.button != 0) return;
  Rect r = UiRect::ScreenRectOf(Object());
  if (r.w <= 0) return;
  // With a rect at x 100 and 200 wide, a pointer at 150 gives 0.25.
  SetNormalizedValue((e.screenPosition.x - r.x) / r.w);
}

void Slider::OnPointerPress(const PointerEvent& e) {
  Selectable::OnPointerPress(e);
  FollowPointer(e);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
  if (IsPointerDown()) FollowPointer(e);
}

}  // namespace sw
