// Slider: a value between minValue and maxValue (whole numbers when `wholeNumbers`), set by pressing or
// dragging along the slider's rect from left (min) to right (max). It shows the value through a fill
// Image (its fillAmount) and a knob (its UiRect's horizontal anchors move to the value's place), and calls
// `onValueChanged` with the value as a float whenever the value changes, from the pointer or from code.
//
//   { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "wholeNumbers": false,
//     "fill": "Canvas/Volume/Fill", "knob": "Canvas/Volume/Knob",
//     "onValueChanged": [ { "object": "Audio", "call": "AudioManager.SetSFXVolume" } ] }
#pragma once
#include "engine/data/Binding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

namespace sw {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Binding onValueChanged;
  Ref<Image> fill;
  Ref<UiRect> knob;

  float Value() const { return value_; }
  // Limited to the range (and rounded for whole numbers); notifies when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnCreate() override;
  void OnEnable() override;
  void OnPointerPress(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

  static void Declare(Declaration<Slider>& d) {
    DeclareSelectable(d);
    d.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fill", &Slider::fill)
        .Field("knob", &Slider::knob)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
  }

 private:
  float Limit(float value) const;
  void Set(float value, bool notify);
  void FollowPointer(const PointerEvent& e);
  void ShowValue();

  float value_ = 0;
};

}  // namespace sw
