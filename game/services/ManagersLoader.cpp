#include "game/services/ManagersLoader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/World.h"
#include "game/building/CursorManager.h"
#include "game/cards/CardStorePref.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/EventManager.h"
#include "game/services/GameManager.h"
#include "game/services/TransManager.h"

namespace sw {

void ManagersLoader::OnCreate() {
  if (isInit) return;
  // Every template is checked before anything is made, so a faulty loader leaves no half set behind
  // and the next loader of the run tries again.
  if (!AudioPrf || !CursorPrf || !TransPrf || !LangPrf || !SavePrf || !DialogPrf || !GaMPrf) {
    Log::Error("Please check your ManagersLoader gameObject");
    return;
  }
  if (!EventPrf || !CardStorePrf) {
    Log::Error("Please check your ManagersLoader gameObject");
    return;
  }
  // In this order: a manager's creation hooks may reach the ones made before it.
  Make<AudioManager>(AudioPrf);
  Make<CursorManager>(CursorPrf);
  Make<TransManager>(TransPrf);
  Make<LanguageManager>(LangPrf);
  Make<SaveManager>(SavePrf);
  Make<DialogManager>(DialogPrf);
  Make<GameManager>(GaMPrf);
  Make<EventManager>(EventPrf);
  Make<CardStorePref>(CardStorePrf);
  isInit = true;
}

template <class Manager>
void ManagersLoader::Make(const Template& prefab) {
  World& world = GetWorld();
  // Managers already here go, each with its whole object (all of them: one left behind would still
  // come first in Instance). Destroy lands at the end of the frame, so each object is switched off
  // first: it leaves the type index at once and Instance finds the new copy in this very frame.
  std::vector<Manager*> existing;
  world.FindAll(existing);
  for (Manager* manager : existing) {
    manager->Object().SetActive(false);
    world.Destroy(&manager->Object());
  }
  SceneObject* copy = world.Instantiate(prefab);
  if (!copy) return;  // the engine has logged why the template could not be copied
  world.KeepAcrossLoads(copy);
  if (!Manager::Instance())
    Log::Warning("ManagersLoader: the template \"" + prefab->name + "\" holds no active " +
                 ComponentRegistry::Get().TypeOf<Manager>().name);
}

SW_COMPONENT(ManagersLoader)

static const bool flagsReset = RunStatics::Register([] { ManagersLoader::isInit = false; });

}  // namespace sw
