// Particle effects headlessly: bursts, steady rates, the fixed buffer, Stop, the emission area, motion,
// repeatable randomness and what gets drawn.
#include <gtest/gtest.h>

#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Loads a scene of one object, "Fx", with a ParticleEffect on it. The fields text is pasted as raw
// JSON after the type and a comma, so it needs at least one member and no comma at its end. Gives
// null when the object or the component did not come out of the load.
ParticleEffect* LoadEffect(Sim& sim, const std::string& fields, const std::string& position = "[0, 0]") {
  EXPECT_TRUE(sim.LoadJson(R"({ "objects": [ { "name": "Fx", "position": )" + position +
                           R"(, "components": [ { "type": "ParticleEffect", )" + fields + " } ] } ] }"));
  SceneObject* o = sim.Find("Fx");
  return o ? o->GetComponent<ParticleEffect>() : nullptr;
}

}  // namespace

TEST(ParticleEffect, ABurstComesAtOnceAndDiesAfterItsLifetime) {
  Sim sim;
  auto* fx = LoadEffect(sim, R"("burst": 12, "rate": 0, "lifetime": [0.3, 0.5])");
  ASSERT_NE(fx, nullptr);
  // Counted before any frame has run: the burst goes out as the scene loads, not on the first
  // update.
  EXPECT_EQ(fx->ParticleCount(), 12);
  // 0.25 s is short of the shortest lifetime, 0.3 s, so all are still alive; the next step makes
  // 0.55 s, past the longest, 0.5 s.
  sim.Seconds(0.25f);
  EXPECT_EQ(fx->ParticleCount(), 12);
  sim.Seconds(0.3f);
  EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST(ParticleEffect, ASteadyRateEmitsThatManyASecond) {
  Sim sim;
  // Nothing dies in the 3 s that follow and 500 leaves ample room, so the count is exactly what
  // was emitted: 45 × 2 = 90, give or take one at a frame's edge.
  auto* fx = LoadEffect(sim, R"("rate": 45, "lifetime": 10, "maxParticles": 500)");
  sim.Seconds(2.0f);
  EXPECT_NEAR(fx->ParticleCount(), 90, 1);
  fx->Stop();
  sim.Seconds(1.0f);
  EXPECT_NEAR(fx->ParticleCount(), 90, 1);  // no new ones; the old ones live on
  // Stop ends only the steady rate; an explicit Emit still adds its particles at once.
  fx->Emit(5);
  EXPECT_NEAR(fx->ParticleCount(), 95, 1);
}

TEST(ParticleEffect, TheBufferIsMadeOnceAndCapsTheParticles) {
  Sim sim;
  // At 60 frames a second this asks for about 33 particles a frame, so one frame is enough for
  // GetParticle(0) to exist, and the cap of 40 is soon reached. Three seconds then replace the
  // particles several times over without moving the storage.
  auto* fx = LoadEffect(sim, R"("rate": 2000, "lifetime": 1, "maxParticles": 40)");
  sim.Frames(1);
  const auto* first = &fx->GetParticle(0);
  sim.Seconds(3.0f);
  EXPECT_EQ(fx->ParticleCount(), 40);
  EXPECT_EQ(fx->Capacity(), 40);
  EXPECT_EQ(&fx->GetParticle(0), first);  // the same storage all along
}

TEST(ParticleEffect, DurationEndsTheEmission) {
  Sim sim;
  // 60 a second for 0.5 s makes 30, and the long lifetime keeps them countable a second after the
  // emission ended.
  auto* fx = LoadEffect(sim, R"("rate": 60, "duration": 0.5, "lifetime": 10)");
  sim.Seconds(1.5f);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_NEAR(fx->ParticleCount(), 30, 1);
}

TEST(ParticleEffect, ParticlesStartInTheAreaAndFallWithGravity) {
  Sim sim;
  auto* fx = LoadEffect(
      sim, R"("burst": 50, "rate": 0, "speed": 0, "lifetime": 5, "area": [4, 2], "gravity": [0, -10])",
      "[10, 3]");
  // The area is centred on the object: 10 ± 4 / 2 across and 3 ± 2 / 2 up. No frame has run yet,
  // so these are the starting places.
  for (int i = 0; i < fx->ParticleCount(); ++i) {
    Vec2 p = fx->GetParticle(i).position;
    EXPECT_GE(p.x, 8.0f);
    EXPECT_LE(p.x, 12.0f);
    EXPECT_GE(p.y, 2.0f);
    EXPECT_LE(p.y, 4.0f);
  }
  Vec2 before = fx->GetParticle(0).position;
  // With speed 0 only gravity moves them, and none dies within 5 s, so index 0 is still the same
  // particle. Stepping by frames may miss the exact fall of 5 by about 10 × 1/60 × 1/2 = 0.083,
  // hence the tolerance of 0.2.
  sim.Seconds(1.0f);
  Vec2 after = fx->GetParticle(0).position;
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_NEAR(fx->GetParticle(0).velocity.y, -10.0f, 0.01f);
  EXPECT_NEAR(after.y - before.y, -5.0f, 0.2f);  // half g t²
}

TEST(ParticleEffect, FliesTowardsItsDirectionTurnedWithTheObject) {
  Sim sim;
  auto* fx = LoadEffect(sim, R"("burst": 20, "rate": 0, "speed": [2, 3], "direction": 0, "spread": 20)");
  sim.Find("Fx")->SetLocalRotation(90);
  // The burst left at load, before the turn, so it is dropped and a new one emitted with the
  // rotation in place.
  fx->Clear();
  fx->Emit(20);
  for (int i = 0; i < fx->ParticleCount(); ++i) {
    Vec2 v = fx->GetParticle(i).velocity;
    // The slowest at the widest angle still rises at 2 × cos 10° = 1.97, and tan 10° = 0.176
    // bounds the sideways part.
    EXPECT_GT(v.y, 1.8f) << i;  // up, within ±10°
    EXPECT_LT(std::fabs(v.x), v.y * 0.18f) << i;
  }
}

TEST(ParticleEffect, TheSameSeedGivesTheSameParticles) {
  auto run = [](uint32_t seed) {
    SimOptions options;
    options.seed = seed;
    Sim sim(options);
    auto* fx = LoadEffect(sim, R"("rate": 30, "speed": [1, 4], "lifetime": [1, 2], "area": [3, 3])");
    sim.Seconds(0.5f);
    std::vector<float> xs;
    for (int i = 0; i < fx->ParticleCount(); ++i) xs.push_back(fx->GetParticle(i).position.x);
    return xs;
  };
  // Each run has its own Sim, so equal seeds must match float for float, in the same order.
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleEffect, DrawsEachLiveVisibleParticleOnce) {
  Sim sim;
  auto* fx = LoadEffect(sim, R"("burst": 25, "rate": 0, "speed": 0, "lifetime": 5)");
  sim.Frames(1);
  EXPECT_EQ(sim->Get<RenderSystem>().LastDrawCalls(), 25);
  // Faded out by its colour: nothing to draw.
  fx->color.keys = {{0.0f, Color{1, 1, 1, 0}}};
  sim.Frames(1);
  // The 25 still have most of their 5 s to live, so it is the zero alpha that leaves nothing to
  // draw.
  EXPECT_EQ(sim->Get<RenderSystem>().LastDrawCalls(), 0);
}

TEST(ParticleEffect, ASpriteIsRasterisedOnceForAllParticles) {
  Sim sim;
  LoadEffect(
      sim, R"("sprite": "world/snowflake", "rate": 100, "size": [0.1, 0.2], "endSize": 0.5, "lifetime": 3)");
  sim.Seconds(1.0f);
  // The particles differ in size, yet share one texture, whereas a SpriteRenderer shown at another
  // size gets a raster of its own.
  EXPECT_EQ(sim->Get<RenderSystem>().Sprites().TextureCount(), 1u);
}

// So that a steady emitter's picture is rasterised by the time its first particle appears (the title's
// rain, whose first drops come a frame after the scene loads); a burst or a stopped effect asks nothing.
TEST(ParticleEffect, ASteadyEmitterAsksForItsSpriteBeforeItsFirstParticle) {
  struct Case {
    const char* fields;
    bool playing;
    size_t textures;
  };
  // A rate of 0.5 means one particle every two seconds, so two frames bring none. The first two
  // cases differ only in being stopped; the third plays but has nothing to emit.
  const Case kCases[] = {
      {R"("sprite": "world/snowflake", "rate": 0.5, "size": 0.2, "lifetime": 1)", true, 1},
      {R"("sprite": "world/snowflake", "rate": 0.5, "size": 0.2, "lifetime": 1)", false, 0},
      {R"("sprite": "world/snowflake", "rate": 0, "burst": 0, "size": 0.2, "lifetime": 1)", true, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fields + std::string(c.playing ? ", playing" : ", stopped"));
    Sim sim;
    auto* fx = LoadEffect(sim, c.fields);
    ASSERT_NE(fx, nullptr);
    // Stopped before the first frame, as a frame spent playing would already ask for the sprite.
    if (!c.playing) fx->Stop();
    sim.Frames(2);
    EXPECT_EQ(fx->ParticleCount(), 0) << "the first particle is a second or more away";
    EXPECT_EQ(sim->Get<RenderSystem>().Sprites().TextureCount(), c.textures);
    EXPECT_EQ(sim->Get<RenderSystem>().LastDrawCalls(), 0);
  }
}

TEST(ParticleEffect, DisablingClearsItAndEnablingPlaysItAgain) {
  Sim sim;
  auto* fx = LoadEffect(sim, R"("burst": 10, "rate": 0, "lifetime": 5)");
  SceneObject* o = sim.Find("Fx");
  o->SetActive(false);
  // No frame runs in between: the clearing happens within SetActive, and so does the new burst
  // below, which gives 10 and not 20.
  EXPECT_EQ(fx->ParticleCount(), 0);
  o->SetActive(true);
  EXPECT_EQ(fx->ParticleCount(), 10);
}

}  // namespace sw
