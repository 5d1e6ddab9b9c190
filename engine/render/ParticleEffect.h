// Bursts and steady emitters (hits, rain, snow). Particles live in world space in a fixed buffer made
// once (`maxParticles`), so a running effect allocates nothing; when the buffer is full new particles
// are dropped. Each particle starts somewhere in the `area` box around the object, flies at a random
// `speed` towards `direction` ± `spread`/2 (degrees, 90 is up, turned with the object), falls with
// `gravity`, and fades through `color` over its life (times 0..1 of its life).
//
//   { "type": "ParticleEffect", "sprite": "world/rain_drop", "rate": 120, "lifetime": [0.8, 1.2],
//     "speed": [9, 11], "direction": -100, "spread": 4, "size": 0.15, "area": [22, 0], "sortingOrder": 50,
//     "color": [[0, [1, 1, 1, 0.8]], [1, [1, 1, 1, 0.3]]] }
//   { "type": "ParticleEffect", "burst": 12, "playOnEnable": false, "rate": 0, "speed": [1, 3],
//     "lifetime": 0.4, "gravity": [0, -6], "size": [0.05, 0.1], "endSize": 0.2, "color": "#ffd166" }
//
//   effect->Play();   // starts emitting (and emits `burst` at once)
//   effect->Stop();   // no new particles; those alive finish
//   effect->Emit(5);  // five now, playing or not
//
// Random numbers come from the world's generator, so a seeded run is repeatable. Without a sprite each
// particle is a plain square.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/Keyframes.h"

namespace sw {

// A number picked uniformly in [min, max]; in data one number or [min, max].
struct ValueRange {
  float min = 0, max = 0;
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

template <>
struct FieldCodec<ValueRange> {
  static void Read(const Json& j, ValueRange& out, LoadContext& ctx);
};

class ParticleEffect : public Drawable {
 public:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, size = 0.1f;
  };

  int maxParticles = 256;
  bool playOnEnable = true;
  float rate = 10;     // particles per second while playing
  int burst = 0;       // particles at each Play
  float duration = 0;  // seconds of emission after Play; 0: until Stop
  ValueRange lifetime{1, 1};
  ValueRange speed{1, 1};
  float direction = 90;         // degrees
  float spread = 360;           // degrees
  Vec2 gravity;                 // world units per second²
  ValueRange size{0.1f, 0.1f};  // world units
  float endSize = 1;            // size at the end of life, as a multiple of the start size
  Keyframes<Color> color;
  std::string sprite;
  Vec2 area;  // width and height of the emission box, centred on the object

  void Play();
  void Stop();
  void Emit(int count);
  void Clear() { live_ = 0; }
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return live_; }
  int Capacity() const { return int(particles_.size()); }
  const Particle& GetParticle(int i) const { return particles_.at(size_t(i)); }

  void OnCreate() override;
  // Joins or leaves the drawing, starting (playOnEnable) or clearing the effect; the world calls it around
  // OnEnable/OnDisable (which stay free for subclasses).
  static void AttachToEngine(Component& c, bool attached);
  void OnFrame() override;
  void Draw(DrawContext& context) override;

  static void Declare(Declaration<ParticleEffect>& d) {
    d.Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("rate", &ParticleEffect::rate)
        .Field("burst", &ParticleEffect::burst)
        .Field("duration", &ParticleEffect::duration)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("size", &ParticleEffect::size)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("color", &ParticleEffect::color)
        .Field("sprite", &ParticleEffect::sprite)
        .Field("area", &ParticleEffect::area)
        .Field("sortingOrder", &ParticleEffect::sortingOrder)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("Emit", &ParticleEffect::Emit);
  }

 private:
  void Spawn();
  std::vector<Particle> particles_;  // sized once; the first live_ are alive
  int live_ = 0;
  bool playing_ = false;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  float playedFor_ = 0;
};

}  // namespace sw
