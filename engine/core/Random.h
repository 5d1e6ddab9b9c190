// Seedable random numbers for the game (one generator per world, seeded by --seed or the Sim).
#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace sw {

class Random {
 public:
  explicit Random(uint32_t seed = 12345) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // A whole number in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, max].
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  // A point uniformly inside the circle of radius 1.
  Vec2 InsideUnitCircle();

 private:
  std::mt19937 engine_;
};

}  // namespace sw
