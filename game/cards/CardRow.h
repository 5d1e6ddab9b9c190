// CardRow: lays the card views under its object out side by side, centred in its rect, in child order,
// each at `cardSize` times its own scale (so ZoomUI's grown view shows bigger). When the row is too
// narrow for them all they overlap evenly. It arranges every frame, and at once when a card screen calls
// Arrange after making or removing views, so a new view is never drawn at the template's place.
//
//   { "name": "Library", "rect": {...}, "components": [ { "type": "CardRow", "spacing": 30 } ] }
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class CardRow : public Component {
 public:
  Vec2 cardSize{340, 476};  // canvas pixels at scale 1
  float spacing = 30;

  void OnFrame() override { Arrange(); }
  void Arrange();
  // Arranges `panel`'s row now, when it has one.
  static void ArrangeUnder(SceneObject* panel);

  static void Declare(Declaration<CardRow>& d) {
    d.Field("cardSize", &CardRow::cardSize).Field("spacing", &CardRow::spacing);
  }
};

}  // namespace sw
