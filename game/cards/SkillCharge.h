// SkillCharge: the charge of a skill button over its card picture. A dark veil covers the part not yet
// charged, from the top down, so the picture clears from the bottom up as the button charges; a charged
// button shows no veil. The charge is the fill amount of `charge`, by default the Image of the nearest
// ancestor that has one (the skill button).
//
//   { "type": "SkillCharge", "color": [0.05, 0.07, 0.12, 0.62], "raycastTarget": false }
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGraphic.h"

namespace sw {

class SkillCharge : public UiGraphic {
 public:
  Ref<Image> charge;

  SkillCharge() {
    color = {0.05f, 0.07f, 0.12f, 0.62f};
    raycastTarget = false;
  }

  // The charge shown, 0..1 (1 when there is nothing to show).
  float Charge() const;
  void DrawUi(DrawContext& context, Rect screenRect) override;

  static void Declare(Declaration<SkillCharge>& d) {
    DeclareGraphic(d);
    d.Field("charge", &SkillCharge::charge);
  }
};

}  // namespace sw
