#include "game/cards/SkillCharge.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace sw {

float SkillCharge::Charge() const {
  const Image* image = charge.Get();
  if (!image && Object().Parent()) image = Object().Parent()->GetComponentInParent<Image>();
  return image ? Clamp01(image->fillAmount) : 1;
}

void SkillCharge::DrawUi(DrawContext& context, Rect rect) {
  float uncharged = 1 - Charge();
  Color c = DrawnColor();
  if (uncharged <= 0 || c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  // Screen y points down: the uncharged share is the top of the rect.
  context.backend.FillRect({rect.x, rect.y, rect.w, rect.h * uncharged}, c);
}

SW_COMPONENT(SkillCharge)

}  // namespace sw
