/*
 * Replaces the contents of the card pool with a newly drawn pack. OnClickOpen checks its
 * references, reloads the card lists, clears the old views and then makes the new ones, calling
 * Draw for each. Draw takes cards off the lists that were just loaded, so the loading has to come
 * first.
 */
#include "game/cards/OpenPackage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cards/CardRow.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {

void OpenPackage::OnClickOpen() {
  CardStorePref* pref = cardStorePref.Get();
  Cardstr* store = cardStore.Get();
  // The checks come before anything is changed, so a pack that cannot be opened leaves the old
  // views and cardTempStore as they were.
  if (!pref && !store) {
    Log::Error("OpenPackage.OnClickOpen: neither cardStore nor cardStorePref is set; no pack opened");
    return;
  }
  SceneObject* pool = cardPool.Get();
  if (!pool || !cardTemplate) {
    Log::Error("OpenPackage.OnClickOpen: cardPool or cardTemplate is not set; no pack opened");
    return;
  }
  cardTempStore.clear();
  // Both stores are reloaded when both are set, though Draw then takes cards from cardStorePref
  // alone.
  if (store) store->LoadCardData();
  if (pref) pref->LoadCardData();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::CardPlace);

  std::vector<CardDisplay*> old;
  pool->GetComponentsInChildren(old, true);
  // The search can also return a CardDisplay on the pool object itself; destroying that would
  // remove the parent the new views need.
  for (CardDisplay* view : old)
    if (&view->Object() != pool) GetWorld().Destroy(&view->Object());

  World& world = GetWorld();
  for (int i = 0; i < packSize; ++i) {
    SceneObject* view = world.Instantiate(cardTemplate, pool);
    CardDisplay* display = view ? view->GetComponent<CardDisplay>() : nullptr;
    if (!display) {
      Log::Error("OpenPackage.OnClickOpen: the card template \"" + cardTemplate->name +
                 "\" has no CardDisplay");
      if (view) world.Destroy(view);
      return;
    }
    cardTempStore.emplace_back(display);
    display->card = Draw();
  }
  CardRow::ArrangeUnder(pool);
}

CardPtr OpenPackage::Draw() {
  auto drawOnce = [this] {
    if (CardStorePref* pref = cardStorePref.Get()) return pref->RandomCard();
    if (Cardstr* store = cardStore.Get()) return store->RandomCard();
    return CardPtr();
  };
  auto listsLeft = [this] {
    if (CardStorePref* pref = cardStorePref.Get())
      return !pref->AcardList.empty() || !pref->DcardList.empty();
    if (Cardstr* store = cardStore.Get()) return !store->AcardList.empty() || !store->DcardList.empty();
    return false;
  };
  CardPtr card = drawOnce();
  // The first draw is already counted, so at most 99 more follow, 100 in all. The loop ends early
  // once both lists are empty, as no further draw could give a card.
  for (int draws = 1; !card && draws < maxDrawsPerView && listsLeft(); ++draws) {
    // The draw reloaded the progress: without a team every draw comes up empty.
    SaveManager* save = SaveManager::Instance();
    if (!save || save->IsAngel == 0) break;
    card = drawOnce();
  }
  if (!card)
    Log::Warning(listsLeft()
                     ? "OpenPackage: no team is chosen, so the pack holds a view without a card"
                     : "OpenPackage: both card lists are empty, so the pack holds a view without a card");
  return card;
}

SW_COMPONENT(OpenPackage)

}  // namespace sw
