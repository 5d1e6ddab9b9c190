/*
 * Runs a wave of brightness over the sprites of a laid road until a follower walks the road's
 * path, then fades them out and deactivates the object. Each frame first needs the road's laid
 * path; the sprites are gathered once, and the followers are searched only until the first walking
 * one is found. Shade then combines the shared visibility and glow time into each sprite's alpha.
 */
#include "game/enemies/PathTrail.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kDimmest = 0.35f;  // of `alpha`, between two glows
constexpr std::size_t kExpectedWalkers = 64;
}  // namespace

void PathTrail::OnStart() {
  road_ = Object().GetComponent<RoadRenderer>();
  if (!road_) Log::Error(Object().Path() + ": PathTrail needs a RoadRenderer on its object to show");
  followers_.reserve(kExpectedWalkers);
  followers2_.reserve(kExpectedWalkers);
}

// Neither follower class derives from the other, so each needs its own search. One with no path
// segment left to walk counts as arrived and does not start the fade.
bool PathTrail::SomeoneWalks(const PathCreator* route) {
  GetWorld().FindAll(followers_);
  for (const PathFollower* f : followers_)
    if (f->path.Get() == route && !f->HasArrived()) return true;
  GetWorld().FindAll(followers2_);
  for (const PathFollower2* f : followers2_)
    if (f->path.Get() == route && !f->HasArrived()) return true;
  return false;
}

void PathTrail::OnFrame() {
  RoadRenderer* road = road_.Get();
  const PathCreator* route = road ? road->LaidPath() : nullptr;
  if (!route) return;  // not laid (yet, or ever: the road said why)
  if (!gathered_) {
    gathered_ = true;
    for (const Ref<SceneObject>& piece : road->Pieces())
      if (SceneObject* p = piece.Get())
        if (SpriteRenderer* sprite = p->GetComponent<SpriteRenderer>()) sprites_.push_back(sprite);
  }
  if (!walked_ && SomeoneWalks(route)) walked_ = true;
  if (walked_) {
    // With fadeSeconds 1.5, a frame of 0.15 s takes off 0.1; a fade time of zero or less hides the
    // trail at once.
    visibility_ = fadeSeconds > 0 ? visibility_ - DeltaTime() / fadeSeconds : 0;
    if (visibility_ <= 0) {
      // Brought back to 0 before the last Shade, which would otherwise write a negative alpha.
      visibility_ = 0;
      Shade();
      Object().SetActive(false);
      return;
    }
  }
  glowTime_ += DeltaTime();
  Shade();
}

void PathTrail::Shade() {
  const float spacing = road_ ? road_->spacing : 1;
  const float length = glowLength > 0 ? glowLength : 1;
  const float front = glowSpeed * glowTime_;
  // The pieces come in runs of one template each, so the modulo below recovers the place: with 40
  // places, sprite 43 stands at place 3. The fallback of 1 avoids a modulo by zero.
  const std::size_t perPiece = road_ && !road_->Places().empty() ? road_->Places().size() : 1;
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    SpriteRenderer* sprite = sprites_[i].Get();
    if (!sprite) continue;
    // The copies of a piece stand `spacing` apart from the path's start; the glow's crest moves forward.
    const float along = float(i % perPiece) * spacing;
    // With glowLength 3 and the front at 1.5, the piece at 1.5 has wave 1 and full `alpha`, the
    // one at 0 has wave 0 and 0.35 of it.
    const float wave = 0.5f + 0.5f * std::cos(kTwoPi * (along - front) / length);
    sprite->color.a = alpha * visibility_ * (kDimmest + (1 - kDimmest) * wave);
  }
}

SW_COMPONENT(PathTrail)

}  // namespace sw
