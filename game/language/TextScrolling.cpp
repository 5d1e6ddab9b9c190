/*
 * Runs a banner of two texts: OnStart measures the gap between them, then OnFrame moves both left
 * and Scroll sends each back to stopPos at the end of its run.
 */
#include "game/language/TextScrolling.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sw {

void TextScrolling::OnStart() {
  if (!firstText || !secondText) {
    Log::Warning("TextScrolling on " + Object().Path() +
                 " needs both firstText and secondText; it stands still");
    return;
  }
  startPos = firstText->anchoredPosition;
  stopPos = secondText->anchoredPosition;
  defaultdeltaPos = stopPos.x - startPos.x;
  started_ = true;
}

void TextScrolling::OnFrame() {
  if (!started_) return;
  for (const Ref<UiRect>& text : {firstText, secondText})
    if (UiRect* rect = text.Get()) Scroll(*rect);
}

void TextScrolling::Scroll(UiRect& rect) const {
  // A control's own axes are the canvas's: controls do not rotate.
  rect.anchoredPosition.x -= speed * DeltaTime();
  // With starts at 0 and 300 the gap is 300: a text that passes -300 jumps to 300 and has 600
  // units to go before its next jump.
  if (rect.anchoredPosition.x < startPos.x - defaultdeltaPos) rect.anchoredPosition = stopPos;
}

SW_COMPONENT(TextScrolling)

}  // namespace sw
