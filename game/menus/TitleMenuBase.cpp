/*
 * Connects a panel to the menu stack by looking up the controller through the object tree on each
 * call and passing the request on.
 */
#include "game/menus/TitleMenuBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/menus/TitleController.h"

namespace sw {

TitleController* TitleMenuBase<>::Controller() const {
  auto* controller = Object().GetComponentInParent<TitleController>();
  if (!controller)
    Log::Error("The menu \"" + Object().Path() + "\" has no TitleController on it or above it");
  return controller;
}

void TitleMenuBase<>::OpenPanel() {
  // OpenMenu only hides the other menus, so the panel shows itself; without a controller it is
  // visible but not stacked.
  Object().SetActive(true);
  if (auto* controller = Controller()) controller->OpenMenu(this);
}

void TitleMenuBase<>::ClosePanel() {
  if (auto* controller = Controller()) controller->CloseMenu();
}

}  // namespace sw
