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
  return cards::DrawForTeam(GetWorld(), r, true, AcardList, DcardList, Type().name);
}

}  // namespace sw
