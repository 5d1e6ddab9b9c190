/*
 * Fills the inherited card lists for a pack screen, reloading the progress beforehand.
 */
#include "game/cards/Cardstr.h"

#include "game/persistence/SaveManager.h"

namespace sw {

void Cardstr::LoadCardData() {
  if (SaveManager* save = SaveManager::Instance()) save->LoadLevel();
  LoadLists({CardState::Library, CardState::Library, {}});
}

SW_COMPONENT(Cardstr)

}  // namespace sw
