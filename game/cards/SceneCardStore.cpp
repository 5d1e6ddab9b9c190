/*
 * Fills the two sides' card lists from the text of the current language and draws pack cards from
 * them. OnCreate reads the named text assets first, because LoadLists parses what those fields
 * hold at the time it runs. A draw needs the lists already filled and a SaveManager to name the
 * team.
 */
#include "game/cards/SceneCardStore.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void SceneCardStore::OnCreate() {
  cards::ReadTextAssets(GetWorld(), CNcardDataFile, ENcardDataFile, CNcardData, ENcardData, Type().name);
}

void SceneCardStore::LoadLists(const cards::CardLoad& load) {
  AcardList.clear();
  DcardList.clear();
  cards::ReadCards(cards::CurrentText(CNcardData, ENcardData), textureList, load, AcardList, DcardList,
                   Type().name);
}

CardPtr SceneCardStore::RandomCard() { return RandomCardWithRoll(GetWorld().random.Range(0, 100)); }

CardPtr SceneCardStore::RandomCardWithRoll(int r) {
  SaveManager* save = SaveManager::Instance();
  if (!save) {
    Log::Error(Type().name + ".RandomCard: no SaveManager to tell the team; no card drawn");
    return nullptr;
  }
  // IsAngel belongs to the saved progress, so it is reloaded before it helps choose the side.
  save->LoadLevel();
  switch (cards::SideForRoll(r, save->IsAngel, true)) {
    case cards::Side::Angel:
      return cards::DrawFrom(AcardList, GetWorld().random);
    case cards::Side::Demon:
      return cards::DrawFrom(DcardList, GetWorld().random);
    case cards::Side::None:
      break;
  }
  return nullptr;
}

}  // namespace sw
