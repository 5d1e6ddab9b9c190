#include "engine/core/Random.h"

#include <cmath>

namespace sw {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(engine_);
}

Vec2 Random::InsideUnitCircle() {
  // The square root keeps the density uniform over the area, not over the radius.
  float angle = Range(0.0f, 2.0f * 3.14159265f);
  float radius = std::sqrt(Range(0.0f, 1.0f));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace sw
