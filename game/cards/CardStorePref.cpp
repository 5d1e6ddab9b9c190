#include "game/cards/CardStorePref.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cards/CardDataText.h"
#include "game/cards/CardDisplay.h"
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

namespace {
const cards::CardLoad kLoad{CardState::Store, CardState::Library, {}};
}  // namespace

void CardStorePref::OnFrame() {
  const LanguageOption shown = cards::CurrentLanguage();
  if ((cardsLanguage_ && *cardsLanguage_ != shown) || (buildingsLanguage_ && *buildingsLanguage_ != shown))
    ReloadTexts();
}

void CardStorePref::LoadCardData() {
  AcardList.clear();
  DcardList.clear();
  CardLibrary.clear();
  cards::ReadCards(CurrentCardData(), textureList, kLoad, AcardList, DcardList, "CardStorePref");
  for (const auto* list : {&AcardList, &DcardList})
    for (const CardPtr& card : *list) CardLibrary[card->id] = card;
  cardsLanguage_ = cards::CurrentLanguage();
}

void CardStorePref::LoadBuildings() {
  cards::ReadBuildings(CurrentCardData(), loadNameBuildings, loadDspBuildings, "CardStorePref");
  buildingsLanguage_ = cards::CurrentLanguage();
}

void CardStorePref::ReloadTexts() {
  const LanguageOption shown = cards::CurrentLanguage();
  if (cardsLanguage_ && *cardsLanguage_ != shown) {
    std::vector<CardPtr> angels, demons;
    cards::ReadCards(CurrentCardData(), textureList, kLoad, angels, demons, "CardStorePref");
    for (const auto* list : {&angels, &demons})
      for (const CardPtr& fresh : *list)
        if (CardPtr card = FindCard(fresh->id)) {
          card->cardName = fresh->cardName;
          card->cardType = fresh->cardType;
          card->cardEffect = fresh->cardEffect;
        }
    cardsLanguage_ = shown;
    std::vector<CardDisplay*> views;
    GetWorld().FindAll(views);
    for (CardDisplay* view : views) view->ShowTexts();
  }
  if (buildingsLanguage_ && *buildingsLanguage_ != shown) {
    std::map<std::int32_t, std::string> names, descriptions;
    cards::ReadBuildings(CurrentCardData(), names, descriptions, "CardStorePref");
    // A building the other language lacks keeps the text it had rather than none.
    for (auto& [id, name] : names) loadNameBuildings[id] = std::move(name);
    for (auto& [id, text] : descriptions) loadDspBuildings[id] = std::move(text);
    buildingsLanguage_ = shown;
  }
}

std::optional<std::string> CardStorePref::BuildingTip(std::int32_t id) const {
  auto name = loadNameBuildings.find(id);
  auto text = loadDspBuildings.find(id);
  if (name == loadNameBuildings.end() || text == loadDspBuildings.end()) return std::nullopt;
  // Chinese runs the colon full width, as its texts do; English a colon and a space.
  const bool chinese = buildingsLanguage_.value_or(cards::CurrentLanguage()) == LanguageOption::Chinese;
  return name->second + (chinese ? "\xEF\xBC\x9A" : ": ") + text->second;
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

CardPtr CardStorePref::RandomCardWithRoll(int r) {
  return cards::DrawForTeam(GetWorld(), r, false, AcardList, DcardList, "CardStorePref");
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
      .Operation("GetCard", &CardStorePref::GetCard)
      .Operation("ReloadTexts", &CardStorePref::ReloadTexts);
}

SW_COMPONENT(CardStorePref)

}  // namespace sw
