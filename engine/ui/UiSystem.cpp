#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenFader.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

namespace sw {

// After the PointerRouter (20), so it exists to register with.
SW_SYSTEM(UiSystem, 25)

UiSystem::UiSystem(World& world) {
  // The router belongs to the same world and goes with it; no frame runs while a world is taken down,
  // so the registration is never removed.
  if (auto* router = world.TryGet<PointerRouter>()) router->AddHitTester(this);
}

void UiSystem::FrameBegin(World& world) {
  // A new press anywhere ends the selection; a press on a control selects it again.
  const Input& input = world.Get<Input>();
  bool press = input.GetMouseButtonDown(0);
  for (const Touch& t : input.Touches()) press = press || t.phase == TouchPhase::Began;
  if (press) selected_ = nullptr;
}

SceneObject* UiSystem::HitTest(World& world, Vec2 screenPoint) {
  if (auto* fader = world.FindFirst<ScreenFader>(); fader && fader->BlocksPointer()) return &fader->Object();
  world.FindAll<Canvas>(canvases_);
  // Drawing order is by sortingOrder, then creation order (FindAll's order): a stable insertion sort,
  // without the allocation of std::stable_sort.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  Vec2 point = UiRect::ToCanvas(screenPoint);
  for (size_t i = canvases_.size(); i-- > 0;)
    if (SceneObject* hit = canvases_[i]->HitTest(point)) return hit;
  return nullptr;
}

}  // namespace sw
