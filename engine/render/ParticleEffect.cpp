#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace sw {

SW_COMPONENT(ParticleEffect)

namespace {
constexpr int kMostParticles = 100000;
}

void FieldCodec<ValueRange>::Read(const Json& j, ValueRange& out, LoadContext& ctx) {
  if (j.is_number()) {
    out.min = out.max = ReadFloat(j, ctx);
    return;
  }
  if (!j.is_array() || j.size() != 2) ctx.Fail("expected a number or [min, max], got " + j.dump());
  out.min = ReadFloat(j[0], ctx);
  out.max = ReadFloat(j[1], ctx);
  // [3, 1] is read as [1, 3], so Pick and the use of size.max in Draw can rely on the order.
  if (out.min > out.max) std::swap(out.min, out.max);
}

void ParticleEffect::OnCreate() {
  // Sized only while empty: a later change to maxParticles does not resize the buffer.
  if (particles_.empty()) particles_.resize(size_t(std::clamp(maxParticles, 1, kMostParticles)));
}

void ParticleEffect::AttachToEngine(Component& c, bool attached) {
  Drawable::AttachToEngine(c, attached);
  auto& effect = static_cast<ParticleEffect&>(c);
  if (attached) {
    if (effect.playOnEnable) effect.Play();
  } else {
    effect.playing_ = false;
    // Cleared so that particles from before do not reappear on re-enabling.
    effect.live_ = 0;
  }
}

void ParticleEffect::Play() {
  playing_ = true;
  playedFor_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Emit(int count) {
  OnCreate();  // the buffer, if a copy emits before it was ever active
  for (int i = 0; i < count && live_ < int(particles_.size()); ++i) Spawn();
}

void ParticleEffect::Spawn() {
  Random& random = GetWorld().random;
  Particle& p = particles_[size_t(live_++)];
  Vec2 origin = Object().Position().XY();
  p.position = {origin.x + (area.x > 0 ? random.Range(-area.x / 2, area.x / 2) : 0),
                origin.y + (area.y > 0 ? random.Range(-area.y / 2, area.y / 2) : 0)};
  float angle = direction + Object().Rotation() + (spread > 0 ? random.Range(-spread / 2, spread / 2) : 0);
  float s = speed.Pick(random);
  p.velocity = {std::cos(angle * kDegToRad) * s, std::sin(angle * kDegToRad) * s};
  p.age = 0;
  // Kept above zero because Draw divides age by life.
  p.life = std::max(lifetime.Pick(random), 0.01f);
  p.size = size.Pick(random);
}

void ParticleEffect::OnFrame() {
  float dt = DeltaTime();
  for (int i = 0; i < live_;) {
    Particle& p = particles_[size_t(i)];
    p.age += dt;
    if (p.age >= p.life) {
      // The index stays put, so the moved particle is still updated in this same frame.
      p = particles_[size_t(--live_)];  // the last one takes its place
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  playedFor_ += dt;
  emitDebt_ += std::max(rate, 0.0f) * dt;
  // Whole particles only; the fraction carries over. At rate 10 and dt 0.25, 2.5 are owed: 2 come
  // out now and 0.5 waits, so the next such frame emits 3.
  int due = int(emitDebt_);
  emitDebt_ -= float(due);
  Emit(due);
  if (duration > 0 && playedFor_ >= duration) playing_ = false;
}

void ParticleEffect::Draw(DrawContext& context) {
  // A steady emitter asks for its sprite before its first particle, so the picture is ready for it.
  if (live_ == 0 && (!playing_ || rate <= 0 || sprite.empty())) return;
  float ppu = context.PixelsPerUnit();
  TextureHandle texture;
  if (!sprite.empty()) {
    // One raster at the largest size any particle reaches; smaller ones are scaled down from it.
    int side = int(std::lround(size.max * std::max(endSize, 1.0f) * ppu));
    texture = context.system.Sprites().Get(sprite, side, side);
    if (!texture || live_ == 0) return;
  }
  for (int i = 0; i < live_; ++i) {
    const Particle& p = particles_[size_t(i)];
    float t = p.age / p.life;
    Color c = color.At(t, Color::White());
    if (c.a <= 0) continue;
    float side = p.size * (1 + (endSize - 1) * t) * ppu;
    if (side < 0.5f) continue;
    Vec2 at = context.WorldToScreen(Vec3(p.position, 0));
    Rect r{at.x - side / 2, at.y - side / 2, side, side};
    if (r.x + side < 0 || r.y + side < 0 || r.x > Screen::LogicalWidth() || r.y > Screen::LogicalHeight())
      continue;
    if (texture)
      context.backend.DrawTexture(texture, r, 0, {side / 2, side / 2}, false, false, c);
    else
      context.backend.FillRect(r, c);
  }
}

}  // namespace sw
