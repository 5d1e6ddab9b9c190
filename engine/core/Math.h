// Small value types shared by the whole engine: 2D/3D vectors and RGBA colours.
#pragma once
#include <climits>
#include <cmath>

namespace sw {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked: zero gives infinities or NaN, so callers rule it out first.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison without tolerance; a vector holding NaN is unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing: {3, 4} gives 25, to be held against a squared
  // distance.
  constexpr float LengthSquared() const { return x * x + y * y; }
  // A vector too short to have a direction normalises to zero.
  Vec2 Normalized() const {
    // A NaN length fails the comparison below as well, so it also ends as zero.
    float len = Length();
    return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected; going back takes XY(), because
  // that drops z.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 XY() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  // Depth counts: two points with equal x and y but z 0 and 3 are 3 apart.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Channel by channel and unclamped; the default opaque white leaves the other colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// A size in whole pixels, as std::lround would give, without the library call: halves round up; below
// 0 or undefined gives 0, too big for an int the biggest.
inline int RoundSize(float v) {
  // Written as a negated test so that NaN, which fails every comparison, lands here too.
  if (!(v > 0)) return 0;
  // The sum is done in double because in float the value just below 0.5 plus 0.5 would round to 1.
  // The 2e9 limit keeps the cast within int; 2.5 becomes 3.
  return v < 2e9f ? int(double(v) + 0.5) : INT_MAX;
}
// NaN fails both tests and comes back unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Never runs past the ends: from 10 to 20, t = 0.25 gives 12.5 and t = 1.5 gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace sw
