#include "game/cards/CardStorePref.h"

namespace sw {

// The loaders come with the cards work; until then the catalogue stays empty.
void CardStorePref::LoadCardData() {}
void CardStorePref::LoadBuildings() {}
void CardStorePref::GetCard() {}
CardPtr CardStorePref::RandomCard() { return nullptr; }

CardPtr CardStorePref::FindCard(std::int32_t id) const {
  auto it = CardLibrary.find(id);
  return it == CardLibrary.end() ? nullptr : it->second;
}

const std::int32_t* CardStorePref::PlayerCardLevel(std::int32_t id) const {
  for (const auto& [cardId, level] : loadPlayerCards)
    if (cardId == id) return &level;
  return nullptr;
}

void CardStorePref::Declare(Declaration<CardStorePref>& d) { d.Field("textureList", &CardStorePref::textureList); }

SW_COMPONENT(CardStorePref)

}  // namespace sw
