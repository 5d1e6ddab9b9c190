// CardRow: lays the card views under its object out side by side, centred in its rect, each at
// `cardSize` times its own scale (so ZoomUI's grown view shows bigger). When the row is too narrow for
// them all they overlap evenly. It arranges every frame, and at once when a card screen calls Arrange
// after making or removing views, so a new view is never drawn at the template's place.
//
// Each view keeps its place while it stays: a view that goes leaves its place empty and a new one takes
// the first empty place (else a new one at the end), so moving one card between two rows moves no other
// card. The row has at least `places` places; it starts over when its last view is gone.
//
//   { "name": "Library", "rect": {...}, "components": [ { "type": "CardRow", "spacing": 30 } ] }
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class CardRow : public Component {
 public:
  Vec2 cardSize{340, 476};  // canvas pixels at scale 1
  float spacing = 30;
  int places = 0;  // at least this many places (a deck's size), laid out even while empty

  void OnFrame() override { Arrange(); }
  void Arrange();
  // Arranges `panel`'s row now, when it has one.
  static void ArrangeUnder(SceneObject* panel);

  static void Declare(Declaration<CardRow>& d) {
    d.Field("cardSize", &CardRow::cardSize)
        .Field("spacing", &CardRow::spacing)
        .Field("places", &CardRow::places);
  }

 private:
  std::vector<Ref<SceneObject>> places_;  // a view per place, null where a view went
};

}  // namespace sw
