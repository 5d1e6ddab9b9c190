#include "game/levels/FirstLevelGuide.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/building/Building.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingTypeSO.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"

namespace sw {

void FirstLevelGuide::OnStart() {
  if (buttons.size() != builds.size() || spots.size() != builds.size() || lines.size() != builds.size())
    Log::Error("FirstLevelGuide: buttons, spots, builds and lines differ in length; the guide is left out");
  else if (Preferences::GetInt(preferenceKey) == 0 && !builds.empty())
    return;  // waits for the hand-over
  over_ = true;
  if (SceneObject* p = panel.Get()) p->SetActive(false);
  SetFrameHookWanted(false);
}

int FirstLevelGuide::Standing(const std::string& name) {
  std::vector<Building*> all;
  GetWorld().FindAll(all);
  int n = 0;
  for (const Building* b : all)
    if (!b->Object().IsDestroyed() && (name.empty() || b->Object().Name() == name)) ++n;
  return n;
}

int FirstLevelGuide::Unasked() {
  int n = Standing("");
  for (int i = 0; i <= step_ && i < int(builds.size()); ++i) n -= Standing(builds[size_t(i)]);
  return n;
}

void FirstLevelGuide::Begin(int step) {
  step_ = step;
  atSpot_ = false;
  if (step_ >= int(builds.size())) return End();
  stepStanding_ = Standing(builds[size_t(step_)]);
  otherStanding_ = Unasked();
  ShowLine();
}

void FirstLevelGuide::ShowLine() {
  const LanguageManager* languages = LanguageManager::Instance();
  shownLanguage_ = languages ? languages->CurrentLanguage : LanguageOption::English;
  shownLine_ = step_ >= 0 && step_ < int(lines.size()) ? lines[size_t(step_)] : "";
  if (Label* label = caption.Get()) label->SetText(Notice::Compose(shownLine_, {}, shownLanguage_));
}

void FirstLevelGuide::End() {
  if (over_) return;
  over_ = true;
  step_ = int(builds.size());
  Preferences::SetInt(preferenceKey, 1);
  if (SceneObject* p = panel.Get()) p->SetActive(false);
  SetFrameHookWanted(false);
}

void FirstLevelGuide::Skip() { End(); }

void FirstLevelGuide::OnFrame() {
  if (over_) return;
  if (step_ < 0) {
    if (!builder || !builder->ActiveInHierarchy()) return;
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    Begin(0);
    if (over_) return;
  }
  const std::string& type = builds[size_t(step_)];
  const int stepBuilt = Standing(type) - stepStanding_;
  if (stepBuilt > 0) return Begin(step_ + 1);
  // Something not asked for yet (another solar station is fine): the player goes their own way.
  if (Unasked() > otherStanding_) return End();

  const BuildingManager* manager = BuildingManager::Instance();
  atSpot_ = manager && manager->activeBuildingType && manager->activeBuildingType->nameString == type;
  const SceneObject* to = (atSpot_ ? spots : buttons)[size_t(step_)].Get();
  if (to && to->ActiveInHierarchy())
    target_ = atSpot_ ? Camera::WorldToScreen(to->Position()).XY() : [&] {
      const Rect r = UiRect::ScreenRectOf(*to);
      return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    }();

  const LanguageManager* languages = LanguageManager::Instance();
  if (languages && languages->CurrentLanguage != shownLanguage_) ShowLine();

  // The hand hangs above its target, finger down, and taps towards it.
  clock_ += GetWorld().time.unscaledDeltaTime;
  const float bob = bobPixels * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * bobPerSecond * clock_));
  if (UiRect* h = hand.Get()) {
    const Vec2 canvas = UiRect::ToCanvas(target_ + Vec2{0, -bob});
    h->SetAnchor({0, 0});
    h->anchoredPosition = canvas;
  }
}

SW_COMPONENT(FirstLevelGuide)

}  // namespace sw
