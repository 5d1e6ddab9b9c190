/*
 * Holds the card catalogue, the building texts and the cards the player owns, and draws random
 * cards for the player's team. Creation reads the language texts, LoadCardData and LoadBuildings
 * parse the current one, and GetCard fills whichever of these is still empty before it reads the
 * player's file. Draws take cards out of the two side lists, while CardLibrary keeps the whole
 * catalogue by id.
 */
#include "game/cards/CardStorePref.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cards/CardDataText.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void CardStorePref::OnCreate() {
  cards::ReadTextAssets(GetWorld(), CNcardDataFile, ENcardDataFile, CNcardData, ENcardData, "CardStorePref");
}

const std::string& CardStorePref::CurrentCardData() const {
  return cards::CurrentText(CNcardData, ENcardData);
}

// Starts the catalogue afresh: drawn cards return to the lists as new objects, and pointers handed
// out earlier no longer belong to it.
void CardStorePref::LoadCardData() {
  AcardList.clear();
  DcardList.clear();
  CardLibrary.clear();
  // Angel cards start as Store and Demon cards as Library; with no level function they all get
  // level 1.
  cards::CardLoad load{CardState::Store, CardState::Library, {}};
  cards::ReadCards(CurrentCardData(), textureList, load, AcardList, DcardList, "CardStorePref");
  // The map shares the cards with the lists, so FindCard still finds a card after a draw has
  // removed it from its list.
  for (const auto* list : {&AcardList, &DcardList})
    for (const CardPtr& card : *list) CardLibrary[card->id] = card;
}

void CardStorePref::LoadBuildings() {
  cards::ReadBuildings(CurrentCardData(), loadNameBuildings, loadDspBuildings, "CardStorePref");
}

void CardStorePref::GetCard() {
  if (CardLibrary.empty()) LoadCardData();
  // If either map is empty both are read again, so names and descriptions come from the same
  // reading.
  if (loadDspBuildings.empty() || loadNameBuildings.empty()) {
    loadDspBuildings.clear();
    loadNameBuildings.clear();
    LoadBuildings();
  }
  // Cleared before the file is read, so a missing file leaves no cards from an earlier call.
  loadStateCard.clear();
  loadPlayerCards.clear();
  stateCard.clear();
  std::string path = PlayerCardFile::Path();
  std::optional<std::vector<PlayerCardLine>> lines = PlayerCards::Read(path);
  if (!lines) {
    Log::Warning("CardStorePref: there is no player card file " + path + "; the player owns no cards");
    return;
  }
  for (const PlayerCardLine& line : *lines) {
    // An id listed twice keeps both levels here, and PlayerCardLevel finds the first; stateCard
    // keeps the later state.
    loadPlayerCards.emplace_back(line.id, line.level);
    stateCard[line.id] = line.state;
  }
}

CardPtr CardStorePref::RandomCard() { return RandomCardWithRoll(GetWorld().random.Range(0, 100)); }

// Takes the roll as an argument, so a caller can fix the side, though the card within the list
// stays random. Null comes back without a SaveManager, without a team, on roll 35 or when the
// chosen list is empty.
CardPtr CardStorePref::RandomCardWithRoll(int r) {
  SaveManager* save = SaveManager::Instance();
  if (!save) {
    Log::Error("CardStorePref.RandomCard: no SaveManager to tell the team; no card drawn");
    return nullptr;
  }
  // Called before IsAngel is read, which SideForRoll takes as the team number: 1 Angel, 2 Demon.
  save->LoadLevel();
  switch (cards::SideForRoll(r, save->IsAngel, false)) {
    case cards::Side::Angel:
      return cards::DrawFrom(AcardList, GetWorld().random);
    case cards::Side::Demon:
      return cards::DrawFrom(DcardList, GetWorld().random);
    case cards::Side::None:
      break;
  }
  return nullptr;
}

CardPtr CardStorePref::FindCard(std::int32_t id) const {
  auto it = CardLibrary.find(id);
  return it == CardLibrary.end() ? nullptr : it->second;
}

// The pointer leads into loadPlayerCards, so it must not be kept past the next GetCard, which
// clears that list. Null means the player's file gave no such card.
const std::int32_t* CardStorePref::PlayerCardLevel(std::int32_t id) const {
  for (const auto& [cardId, level] : loadPlayerCards)
    if (cardId == id) return &level;
  return nullptr;
}

void CardStorePref::Declare(Declaration<CardStorePref>& d) {
  d.Field("CNcardData", &CardStorePref::CNcardData)
      .Field("ENcardData", &CardStorePref::ENcardData)
      .Field("CNcardDataFile", &CardStorePref::CNcardDataFile)
      .Field("ENcardDataFile", &CardStorePref::ENcardDataFile)
      .Field("textureList", &CardStorePref::textureList)
      .Operation("LoadCardData", &CardStorePref::LoadCardData)
      .Operation("LoadBuildings", &CardStorePref::LoadBuildings)
      .Operation("GetCard", &CardStorePref::GetCard);
}

SW_COMPONENT(CardStorePref)

}  // namespace sw
