/*
 * Shows the star balance kept in the preferences and spends it on packs. The label rereads the
 * stored value each frame, so CostMoney only has to store the new balance.
 */
#include "game/cards/PowerChange.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void PowerChange::OnStart() { text = GetComponent<Label>(); }

void PowerChange::OnFrame() {
  if (Label* label = text.Get())
    label->SetText(std::to_string(Preferences::GetInt(SaveManager::starsKey, 0)));
}

void PowerChange::CostMoney(int money) {
  OpenPackage* pack = openPackage.Get();
  if (!pack) {
    // Checked before paying: stars spent on a pack that cannot open would be lost.
    Log::Error("PowerChange.CostMoney: openPackage is not set; nothing is bought");
    return;
  }
  int stars = Preferences::GetInt(SaveManager::starsKey, 0);
  // A price equal to the balance is accepted: 4 stars at price 4 leave 0, while 3 stars buy
  // nothing and hide gObject.
  if (stars - money >= 0) {
    Preferences::SetInt(SaveManager::starsKey, stars - money);
    pack->OnClickOpen();
    if (SceneObject* shown = gObject.Get()) shown->SetActive(true);
  } else if (SceneObject* hidden = gObject.Get()) {
    hidden->SetActive(false);
  }
}

SW_COMPONENT(PowerChange)

}  // namespace sw
