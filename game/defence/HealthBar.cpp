#include "game/defence/HealthBar.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sw {

void HealthBar::OnStart() {
  barRenderer = Object().GetComponent<BarRenderer>();
  if (!barRenderer) barTransform = Object().FindChild(barName);
  if (SceneObject* bar = barTransform.Get())
    if (SpriteRenderer* fill = bar->GetComponentInChildren<SpriteRenderer>()) {
      fill_ = fill;
      fillSprite_ = fill->sprite;
    }
  if (!barRenderer && !barTransform)
    Log::Error("HealthBar on " + Object().Path() + " has no child named \"HealthBar\" and no BarRenderer");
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
  HealthSystem* health = healthSystem.Get();
  if (!health) return;
  if (BarRenderer* renderer = barRenderer.Get())
    renderer->fill = health->GetHealthAmountNormalized();
  else if (SceneObject* bar = barTransform.Get())
    bar->SetLocalScale({health->GetHealthAmountNormalized() * fullWidth, height});
  if (SpriteRenderer* fill = fill_.Get()) {
    const Name& sprite = health->GetHealthAmountNormalized() < lowShare ? lowSprite : fillSprite_;
    if (fill->sprite.str() != sprite.str()) fill->sprite = sprite;
  }
}

SW_COMPONENT(HealthBar)

}  // namespace sw
