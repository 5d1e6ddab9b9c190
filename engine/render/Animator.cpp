/*
 * Plays one clip at a time by name. Start() makes a clip current and rewinds it, OnFrame()
 * advances the time, and Apply() samples the tracks into the `animated` values of the object's
 * SpriteRenderer. The frame hook is on only while a clip plays, so whatever starts or ends one
 * must also set the hook.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

SW_COMPONENT(Animator)

namespace {
// CurrentSprite() returns a reference, so its "no sprite" answer needs an object that outlives the
// call.
const Name kNoSprite;
}

// Without a duration, tracks ending at 0.2 and 0.5 give a length of 0.5.
float AnimationClip::Length() const {
  if (duration > 0) return duration;
  return std::max({color.EndTime(), scale.EndTime(), rotation.EndTime(), sprite.EndTime()});
}

// The context's field name is extended for each clip, so a fault inside one is reported under a
// name such as "clips.Hurt", and is put back afterwards for the caller.
void FieldCodec<AnimationClips>::Read(const Json& j, AnimationClips& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected clips by name, {\"Hurt\": {...}}, got " + TypeNameOfJson(j));
  out.clear();
  std::string field = ctx.field;
  for (auto& [name, desc] : j.items()) {
    ctx.field = field + "." + name;
    ReadDeclared(desc, out[name], ctx);
  }
  ctx.field = field;
}

// Null when no clip is current or `clips` no longer has it; the getters then give neutral values.
const AnimationClip* Animator::Clip() const {
  if (current_.empty()) return nullptr;
  auto it = clips.find(current_);
  return it == clips.end() ? nullptr : &it->second;
}

Color Animator::CurrentColor() const {
  const AnimationClip* c = Clip();
  return c ? c->color.At(time_, Color::White()) : Color::White();
}

Vec2 Animator::CurrentScale() const {
  const AnimationClip* c = Clip();
  return c ? c->scale.At(time_, Vec2{1, 1}) : Vec2{1, 1};
}

float Animator::CurrentRotation() const {
  const AnimationClip* c = Clip();
  return c ? c->rotation.At(time_, 0.0f) : 0.0f;
}

const Name& Animator::CurrentSprite() const {
  const AnimationClip* c = Clip();
  return c ? c->sprite.Step(time_, kNoSprite) : kNoSprite;
}

void Animator::SetTrigger(std::string name) {
  if (clips.count(name)) {
    Start(name);
    return;
  }
  // Once per name: game code may set a trigger every frame.
  if (warned_.insert(name).second)
    Log::Warning("Animator on " + Object().Path() + " has no clip \"" + name + "\"");
}

// Applies at once, so the sprite shows the clip's first values without waiting for the next
// OnFrame().
void Animator::Start(const std::string& name) {
  current_ = name;
  time_ = 0;
  playing_ = true;
  SetFrameHookWanted(true);
  Apply();
}

void Animator::OnEnable() {
  if (!playing_ && !play.empty()) {
    if (clips.count(play))
      Start(play);
    else
      SetTrigger(play);  // warns
  }
  // Idle (most enemies between hits): no call per frame until a clip starts.
  SetFrameHookWanted(playing_);
}

// Forgetting the clip lets the next OnEnable() start `play` afresh, and resetting `animated`
// leaves no half-finished tint or scale on the sprite.
void Animator::OnDisable() {
  playing_ = false;
  current_.clear();
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->animated = {};
}

void Animator::OnFrame() {
  const AnimationClip* clip = Clip();
  if (!playing_ || !clip) {
    SetFrameHookWanted(false);
    return;
  }
  time_ += DeltaTime();
  float length = clip->Length();
  if (clip->loop && length > 0) {
    // Keeps the overshoot so that loops do not drift: 0.32 in a clip of 0.3 goes on from 0.02. A
    // looping clip of length 0 takes the branch below instead, as fmod by zero gives no number.
    time_ = std::fmod(time_, length);
  } else if (time_ >= length) {
    // Clamped so that the last values shown are those at the clip's very end, even after a long
    // frame.
    time_ = length;
    Apply();
    // When `play` itself ends it is not started again; without `loop` it holds its last values.
    if (!play.empty() && current_ != play && clips.count(play))
      Start(play);
    else
      playing_ = false;  // holds the last values
    SetFrameHookWanted(playing_);
    return;
  }
  Apply();
}

void Animator::Apply() {
  auto* sprite = GetComponent<SpriteRenderer>();
  if (!sprite) return;
  sprite->animated.color = CurrentColor();
  sprite->animated.scale = CurrentScale();
  sprite->animated.rotation = CurrentRotation();
  sprite->animated.sprite = CurrentSprite();
}

}  // namespace sw
