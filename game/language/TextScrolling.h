// TextScrolling: a banner of two texts that scroll left in turn. Each moves `speed` canvas units a second
// to the left; once it is `defaultdeltaPos` (the start distance between the two) past the first text's
// start it jumps to where the second text started, so the two follow each other through one loop.
//
//   { "type": "TextScrolling", "firstText": "Banner/A", "secondText": "Banner/B", "speed": 10 }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/UiRect.h"

namespace sw {

class TextScrolling : public Component {
 public:
  Ref<UiRect> firstText;
  Ref<UiRect> secondText;
  float speed = 10;
  Vec2 startPos;  // firstText's anchored position at start
  Vec2 stopPos;   // secondText's anchored position at start
  float defaultdeltaPos = 0;

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<TextScrolling>& d) {
    d.Field("firstText", &TextScrolling::firstText)
        .Field("secondText", &TextScrolling::secondText)
        .Field("speed", &TextScrolling::speed);
  }

 private:
  void Scroll(UiRect& rect) const;
  bool started_ = false;
};

}  // namespace sw
