#include "game/defence/HealthBar.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sw {

void HealthBar::OnStart() {
  barTransform = Object().FindChild(barName);
  if (!barTransform) Log::Error("HealthBar on " + Object().Path() + " has no child named \"HealthBar\"");
  if (HealthSystem* health = healthSystem.Get()) {
    health->OnDamaged.Add(this, &HealthBar::HealthSystem_OnDamaged);
    listenedTo_ = health;
  } else {
    Log::Error("HealthBar on " + Object().Path() + " has no healthSystem");
  }
  UpdateBar();
}

void HealthBar::OnDestroy() {
  // The health system may outlive the bar (a bar on its own object); it must not call a freed one.
  if (HealthSystem* health = listenedTo_.Get())
    health->OnDamaged.Remove(this, &HealthBar::HealthSystem_OnDamaged);
}

void HealthBar::HealthSystem_OnDamaged(HealthSystem*, const HealthSystem::Args&) { UpdateBar(); }

void HealthBar::UpdateBar() {
  SceneObject* bar = barTransform.Get();
  HealthSystem* health = healthSystem.Get();
  if (!bar || !health) return;
  bar->SetLocalScale({health->GetHealthAmountNormalized() * fullWidth, height});
}

SW_COMPONENT(HealthBar)

}  // namespace sw
