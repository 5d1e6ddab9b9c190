// UiGraphic: a control that draws inside its rect on a Canvas (Image, Picture, Label, RichLabel). It
// has a colour, a tint that Selectables (buttons, sliders) set for their states and that multiplies the
// colour, and `raycastTarget`: whether it takes pointer events (and so blocks what is behind it).
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "engine/render/Drawable.h"

namespace sw {

class UiGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();  // set from code (a button's state colour), not from data

  // Called by the canvas with the control's rect in screen pixels.
  virtual void DrawUi(DrawContext& context, Rect screenRect) = 0;
  Color DrawnColor() const { return color * tint; }

 protected:
  template <class T>
  static void DeclareGraphic(Declaration<T>& d) {
    d.Field("color", &UiGraphic::color).Field("raycastTarget", &UiGraphic::raycastTarget);
  }
};

}  // namespace sw
