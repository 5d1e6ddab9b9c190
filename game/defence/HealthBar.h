// HealthBar: shows a health system's share of its maximum on a bar. With a BarRenderer on its own
// object (the enemies: one drawable, no child objects) it sets the renderer's `fill`:
//
//   { "name": "Rat", "components": [ { "type": "HealthBar", "healthSystem": "Rat" },
//       { "type": "BarRenderer", "back": "ui/health_bar_back", "fillSprite": "ui/health_bar_fill" } ] }
//
// Without one (the buildings) it sets the width of the child named "HealthBar", scaled along x about
// its own origin, so a bar that should shrink towards its left end has its origin there (the sprite
// sits in a grandchild, moved right by half its width).
//
//   { "name": "Bar", "components": [ { "type": "HealthBar", "healthSystem": ".." } ],
//     "children": [ { "name": "HealthBar", "children": [ { "name": "Fill", "position": [0.5, 0],
//       "components": [ { "type": "SpriteRenderer", "sprite": "ui/health_bar_fill" } ] } ] } ] }
//
// A building's bar turns red (its fill takes `lowSprite`) while the health is below `lowShare` of the
// maximum, and back when it is repaired above it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include <string>

#include "engine/render/BarRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/defence/HealthSystem.h"

namespace sw {

class HealthBar : public Component {
 public:
  static constexpr const char* barName = "HealthBar";
  static constexpr float fullWidth = 1.37076f;
  static constexpr float height = 2.037019f;

  Ref<HealthSystem> healthSystem;
  Ref<BarRenderer> barRenderer;   // the bar drawn on its own object, when there is one
  Ref<SceneObject> barTransform;  // else the child it scales
  float lowShare = 0.35f;
  Name lowSprite = "ui/health_bar_low";

  void UpdateBar();

  void OnStart() override;
  void OnDestroy() override;

  static void Declare(Declaration<HealthBar>& d) {
    d.Field("healthSystem", &HealthBar::healthSystem)
        .Field("lowShare", &HealthBar::lowShare)
        .Field("lowSprite", &HealthBar::lowSprite)
        .Operation("UpdateBar", &HealthBar::UpdateBar);
  }

 private:
  void HealthSystem_OnDamaged(HealthSystem* sender, const HealthSystem::Args& e);
  Ref<HealthSystem> listenedTo_;
  Ref<SpriteRenderer> fill_;  // the drawn fill under the scaled child
  Name fillSprite_;           // its own sprite
};

}  // namespace sw
