// Selectable: the common part of controls the player presses (Button, Slider). It follows the pointer
// (over it, pressed on it, selected by the last press) and tints its target graphic with the colour of
// its state, fading over `colors.fadeDuration` seconds of real time (so menus fade while the game is
// paused). A control that is not `interactable` shows the disabled colour and ignores the pointer, but
// still blocks it.
//
// A thumb needs more room than a small picture gives: the control's touch area is its rect grown about
// its centre to at least `touchSize` (120 × 120 reference pixels, 44 pt on a phone, unless it says
// otherwise). A touch on any control's own rect goes to that control; one that misses them but lands in
// a touch area goes to the topmost control whose area holds it (never to one under the graphic touched).
//
//   "interactable": true, "touchSize": [120, 120],
//   "targetGraphic": "Canvas/Play",     // default: the graphic on the same object
//   "colors": { "normal": "#ffffff", "highlighted": [0.96, 0.96, 0.96, 1], "pressed": [0.78, 0.78, 0.78, 1],
//               "selected": "#f5f5f5", "disabled": [0.78, 0.78, 0.78, 0.5], "colorMultiplier": 1,
//               "fadeDuration": 0.1 }
#pragma once
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/UiGraphic.h"

namespace sw {

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.784f, 0.784f, 0.784f, 1};
  Color selected{0.96f, 0.96f, 0.96f, 1};
  Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  static void Declare(Declaration<ColorBlock>& d) {
    d.Field("normal", &ColorBlock::normal)
        .Field("highlighted", &ColorBlock::highlighted)
        .Field("pressed", &ColorBlock::pressed)
        .Field("selected", &ColorBlock::selected)
        .Field("disabled", &ColorBlock::disabled)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
  }
};

class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  static constexpr float kThumb = 120;

  bool interactable = true;
  Vec2 touchSize{kThumb, kThumb};
  ColorBlock colors;
  Ref<UiGraphic> targetGraphic;

  // Interactable, enabled and active.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  void SetInteractable(bool value) { interactable = value; }
  State CurrentState() const;
  // `rect` (the control's, in any space) grown about its centre to at least touchSize.
  Rect TouchArea(Rect rect) const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool IsSelected() const;
  // The colour the target is tinted with now (while fading, between two state colours).
  Color CurrentTint() const { return current_; }

  // Joins or leaves the pointer's controls (tint and pointer state); the world calls it around
  // OnEnable/OnDisable (which stay free for subclasses).
  static void AttachToEngine(Component& c, bool attached);
  void OnFrame() override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerLeave(const PointerEvent& e) override;
  void OnPointerPress(const PointerEvent& e) override;
  void OnPointerRelease(const PointerEvent& e) override;

 protected:
  template <class T>
  static void DeclareSelectable(Declaration<T>& d) {
    d.Field("interactable", &Selectable::interactable)
        .Field("touchSize", &Selectable::touchSize)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
  }

 private:
  Color StateColor(State state) const;
  void UpdateTint(bool instant);

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Color current_ = Color::White();
  Color from_ = Color::White();
  Color target_ = Color::White();
  float fadeElapsed_ = 0;
};

}  // namespace sw
