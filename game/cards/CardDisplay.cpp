#include "game/cards/CardDisplay.h"

namespace sw {

void CardDisplay::ShowCard() {
  if (!card) return;
  id = card->id;
  state = card->state;
  ShowTexts();
  if (Label* level = cardLevel.Get()) level->SetText(std::to_string(card->level));
  if (Picture* image = cardImage.Get()) image->sprite = card->tImage;
  auto paint = [this](Color panelColor, Color nameColor, const std::string& frameSprite) {
    if (Image* p = panel.Get()) p->color = panelColor;
    if (Label* name = cardName.Get()) name->color = nameColor;
    if (Image* f = frame.Get(); f && !frameSprite.empty()) f->sprite = frameSprite;
  };
  if (auto* angel = dynamic_cast<AngelCard*>(card.get()))
    paint(angel->cardPanelColor, angel->cardNameColor, angelFrame);
  else if (auto* demon = dynamic_cast<DemonCard*>(card.get()))
    paint(demon->cardPanelColor, demon->cardNameColor, demonFrame);
  if (SceneObject* shown = face.Get()) shown->SetActive(true);
}

void CardDisplay::ShowTexts() {
  if (!card) return;
  if (Label* name = cardName.Get()) name->SetText(card->cardName);
  if (Label* type = cardType.Get()) type->SetText(card->cardType);
  if (Label* effect = cardDiscription.Get()) effect->SetText(card->cardEffect);
}

SW_COMPONENT(CardDisplay)

}  // namespace sw
