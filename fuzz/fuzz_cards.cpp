// The card texts: any bytes as the card data text (the catalogue of both sides' cards and the building
// texts, through CardStorePref::LoadCardData and LoadBuildings, then draws) and as the player card file
// (through CardStorePref::GetCard, which reads it from the data folder). Each must load what comes
// before its first bad line, with a log line for that one; never a crash. What loaded must hold the
// rules the readers promise: ids unique, within the pictures, states that are card states.
// The first byte says which of the two the rest is. fuzz/run seeds it with the shipped texts.
//
// The card file is written to the target's data folder, which is kept in memory (FuzzDataFolder.h):
// GetCard is the game's way in, and it reads the file from there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "game/cards/CardDataText.h"
#include "game/cards/CardStorePref.h"
#include "game/persistence/PlayerCardFile.h"

namespace {

void Check(bool ok) {
  if (!ok) ::abort();
}

sw::CardStorePref& Store() {
  static sw::CardStorePref* store = [] {
    FuzzDataFolder::Use();
    sw::Log::SetEcho(false);
    auto* world = new sw::World();
    sw::SceneObject* object = world->CreateObject("CardStorePref");
    world->KeepAcrossLoads(object);
    auto* s = object->AddComponent<sw::CardStorePref>();
    for (int i = 1; i <= 12; ++i)
      s->textureList.push_back("cards/card" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return s;
  }();
  return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  sw::CardStorePref& store = Store();
  sw::Log::Captured().Clear();
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    store.ENcardData = store.CNcardData = text;
    store.LoadCardData();
    std::set<int32_t> ids;
    for (const auto* list : {&store.AcardList, &store.DcardList})
      for (const sw::CardPtr& card : *list) {
        Check(card && ids.insert(card->id).second);
        Check(card->id >= 1 && size_t(card->id) <= store.textureList.size());
        Check(store.FindCard(card->id) == card);
      }
    Check(ids.size() == store.CardLibrary.size());
    store.loadDspBuildings.clear();
    store.loadNameBuildings.clear();
    store.LoadBuildings();
    sw::Random random(size);
    while (sw::CardPtr card = sw::cards::DrawFrom(store.AcardList, random)) Check(ids.count(card->id) == 1);
  } else {
    Check(sw::Files::WriteTextAtomic(sw::PlayerCardFile::Path(), text));
    store.GetCard();
    std::set<int32_t> ids;
    for (const auto& [id, level] : store.loadPlayerCards) {
      Check(ids.insert(id).second);
      Check(store.PlayerCardLevel(id) && *store.PlayerCardLevel(id) == level);
      auto state = store.stateCard.at(id);
      Check(state == sw::CardState::Library || state == sw::CardState::Deck || state == sw::CardState::Store);
    }
    Check(ids.size() == store.stateCard.size());
  }
  return 0;
}
