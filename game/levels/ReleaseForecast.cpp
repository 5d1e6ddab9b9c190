/*
 * Keeps a marker in step with the level's next release. Each frame OnFrame asks ReleaseSchedule
 * for the next moment, then either hides the marker or fills it in and shows it. The enemy,
 * seconds and count last shown are remembered, so the picture, path anchor and texts are rewritten
 * only on a change, while the position is worked out every frame to follow the camera.
 */
#include "game/levels/ReleaseForecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/enemies/PathCreator.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollower2.h"
#include "game/levels/ReleaseSchedule.h"

namespace sw {

namespace {
constexpr const char* kTimes = "\xC3\x97";  // "×"
}  // namespace

void ReleaseForecast::OnStart() {
  // Taken before OnFrame can tint the text, so this is the colour to return to after an urgent
  // countdown.
  if (WorldText* text = countdown.Get()) calmColor_ = text->color;
  Show(false);
}

// The search runs again on each call while no level is held; only the warning is limited to once.
LevelFrame* ReleaseForecast::Level() {
  if (LevelFrame* level = level_.Get()) return level;
  level_ = FindLevelFrame(GetWorld());
  if (!level_ && !reportedNoLevel_) {
    reportedNoLevel_ = true;
    Log::Warning(Object().Path() + ": ReleaseForecast finds no level controller; it shows nothing");
  }
  return level_.Get();
}

void ReleaseForecast::Show(bool shown) {
  if (SceneObject* m = marker.Get())
    if (m->ActiveSelf() != shown) m->SetActive(shown);
}

Vec2 ReleaseForecast::MarkerPosition(Vec2 anchor, const Camera* camera) const {
  const Vec2 centre = camera ? camera->Object().Position().XY() : Vec2{};
  const float halfHeight = camera ? camera->size : Camera::kDefaultSize;
  const float halfWidth = camera ? camera->HalfWidth() : Camera::kDefaultSize * 16.0f / 9.0f;
  // The floor of 0 pins the marker to the centre when the margin exceeds the view; a negative room
  // would give clamp a low bound above its high one, which is undefined. With centre 0, half 5 and
  // inset 1.3 the range is -3.7 to 3.7, so 4.5 becomes 3.7.
  auto keep = [](float v, float centreAt, float half, float inset) {
    const float room = std::max(half - inset, 0.0f);
    return std::clamp(v, centreAt - room, centreAt + room);
  };
  const Vec2 at = anchor + offset;
  return {keep(at.x, centre.x, halfWidth, margin.x), keep(at.y, centre.y, halfHeight, margin.y)};
}

// Runs only when the next enemy changes, so a sprite or path altered later is not picked up for
// the same enemy.
void ReleaseForecast::Present(SceneObject& enemy) {
  shownEnemy_ = &enemy;
  if (SpriteRenderer* shown = picture.Get())
    if (const SpriteRenderer* look = enemy.GetComponent<SpriteRenderer>())
      if (shown->sprite != look->sprite) shown->sprite = look->sprite;
  const char* pathName =
      enemy.GetComponent<PathFollower2>() ? PathFollower2::pathObject : PathFollower::pathObject;
  SceneObject* holder = GetWorld().Find(pathName);
  const PathCreator* route = holder ? holder->GetComponent<PathCreator>() : nullptr;
  // Without its path the enemy starts where it stands.
  anchor_ = route && route->pathBase.NumPoints() > 0 ? route->pathBase[0] : enemy.Position().XY();
}

void ReleaseForecast::OnFrame() {
  LevelFrame* level = Level();
  const UpcomingRelease next = level && level->ClockRunning() ? NextRelease(*level) : UpcomingRelease{};
  const float remaining = next ? next.time - level->timer : 0;
  if (!next || remaining > leadSeconds) {
    Show(false);
    return;
  }
  // The index needs no check here: NextRelease returns only entries whose enemy was found in
  // `Mouse`.
  SceneObject* enemy = level->Mouse[std::size_t(next.first->index)].Get();
  if (shownEnemy_.Get() != enemy) Present(*enemy);
  if (SceneObject* m = marker.Get()) {
    const Vec2 at = MarkerPosition(anchor_, Camera::Main());
    m->SetPosition({at.x, at.y, m->Position().z});
  }

  // Rounds up, so 2.1 seconds reads 3. The floor of 1 covers the frame where the timer equals the
  // release time and the entry still counts as upcoming.
  const int seconds = std::max(1, int(std::ceil(remaining)));
  if (WorldText* text = countdown.Get(); text && seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    text_ = std::to_string(seconds);
    text->SetText(text_);
    text->color = seconds <= urgentSeconds ? urgentColor : calmColor_;
  }
  if (WorldText* text = multiple.Get(); text && next.count != shownCount_) {
    // Its object (the text with whatever backs it) shows only for a moment that brings several.
    shownCount_ = next.count;
    text_.assign(kTimes).append(std::to_string(next.count));
    text->SetText(text_);
    text->Object().SetActive(next.count > 1);
  }
  // Comes last, so the marker appears with its new contents already set.
  Show(true);
}

SW_COMPONENT(ReleaseForecast)

}  // namespace sw
