#include "engine/ui/FoldPanel.h"

#include "engine/core/SceneObject.h"

namespace sw {

SW_COMPONENT(FoldPanel)

void FoldPanel::Show(bool shown) {
  open = shown;
  if (SceneObject* p = panel.Get()) p->SetActive(shown);
}

bool FoldPanel::IsOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->ActiveSelf();
}

}  // namespace sw
