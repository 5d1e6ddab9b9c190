// PlaceArea: a land area of a level (an object with a collider, usually tagged "PLACE"). While the
// pointer is over it, land buildings may be built: entering and leaving set `isOK` and the building
// manager's `canPlace`.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class PlaceArea : public Component {
 public:
  bool isOK = false;

  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerLeave(const PointerEvent&) override;

  static void Declare(Declaration<PlaceArea>& d) { d.Field("isOK", &PlaceArea::isOK); }

 private:
  void Apply(bool over);
};

}  // namespace sw
