// Shape::Clearance against the overlap test itself: moved by less than its clearance, in any direction,
// a shape overlaps another exactly when it did before.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/Shape.h"

namespace sw {
namespace {

TEST(ShapeClearance, MovingLessThanTheClearanceNeverChangesWhetherTwoShapesOverlap) {
  // A fixed seed repeats the same cases on every run with the same standard library. One more or
  // one less draw shifts all the cases after it.
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Centres lie within 2 of the given point on each axis and sizes run from 0.05 to 1.5, which
  // yields both overlapping and separate pairs. Box takes half sizes and an angle in degrees.
  auto shape = [&](bool box, Vec2 near) {
    Vec2 at = near + Vec2{uniform(-2, 2), uniform(-2, 2)};
    return box ? Shape::Box(at, {uniform(0.05f, 1.5f), uniform(0.05f, 1.5f)}, uniform(0, 360))
               : Shape::Circle(at, uniform(0.05f, 1.5f));
  };
  int overlapping = 0, apart = 0, nearlyTouching = 0;
  // The two low bits choose the shapes: 0 is two circles, 1 a box against a circle, 2 a circle
  // against a box, 3 two boxes.
  for (int kinds = 0; kinds < 4; ++kinds)
    for (int i = 0; i < 3000; ++i) {
      // Far from the origin now and then, where rounding is coarser.
      const Vec2 near = i % 5 == 0 ? Vec2{uniform(-3000, 3000), uniform(-3000, 3000)} : Vec2{};
      const Shape a = shape(kinds & 1, near), b = shape(kinds & 2, near);
      const float clearance = a.Clearance(b);
      ASSERT_GE(clearance, 0);
      ASSERT_NEAR(clearance, b.Clearance(a), 1e-4f * (1 + clearance)) << "either side may move";
      const bool overlaps = a.Overlaps(b);
      (overlaps ? overlapping : apart) += 1;
      nearlyTouching += clearance < 0.05f;
      for (int k = 0; k < 8; ++k) {
        // Most moves go nearly all the way, the hardest ones.
        const float angle = uniform(0, 6.2831853f), length = clearance * (k < 6 ? 0.999f : uniform(0, 1));
        // Works on a copy, so all eight moves start from the same place.
        Shape moved = a;
        moved.center = a.center + Vec2{std::cos(angle), std::sin(angle)} * length;
        ASSERT_EQ(moved.Overlaps(b), overlaps)
            << "kinds " << kinds << ", case " << i << ", moved " << length << " of " << clearance;
      }
    }
  // Guards the test itself: if nearly all of the 12000 pairs fell on one side, the loop would
  // prove little.
  EXPECT_GT(overlapping, 1000);
  EXPECT_GT(apart, 1000);
  EXPECT_GT(nearlyTouching, 100) << "cases near the edge, where a wrong clearance shows";
}

TEST(ShapeClearance, IsExactEnoughToBeWorthHaving) {
  struct Case {
    const char* what;
    Shape a, b;
    float expected;
  };
  // Clearance may be less than the full distance to a change. The circle inside the box gets 0.5,
  // its radius, though it would have to move 2.5 to get out. The overlapping boxes get their
  // smallest overlap: 1 + 0.5 - 1 = 0.5 along x.
  const Case cases[] = {
      {"two circles apart", Shape::Circle({0, 0}, 1), Shape::Circle({3, 0}, 1), 1},
      {"two circles overlapping", Shape::Circle({0, 0}, 1), Shape::Circle({1.5f, 0}, 1), 0.5f},
      {"a circle inside a box", Shape::Circle({0, 0}, 0.5f), Shape::Box({0, 0}, {2, 2}, 0), 0.5f},
      {"a circle beside a box", Shape::Circle({3, 0}, 0.5f), Shape::Box({0, 0}, {2, 2}, 0), 0.5f},
      {"boxes apart", Shape::Box({0, 0}, {1, 1}, 0), Shape::Box({3, 0}, {0.5f, 0.5f}, 0), 1.5f},
      {"boxes overlapping", Shape::Box({0, 0}, {1, 1}, 0), Shape::Box({1, 0}, {0.5f, 2}, 0), 0.5f},
      {"just touching", Shape::Circle({0, 0}, 1), Shape::Circle({2, 0}, 1), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.a.Clearance(c.b), c.expected, 1e-3f) << c.what;
  // Zero permits no move at all, so nothing is concluded from a position that is not a number.
  EXPECT_EQ(Shape::Circle({NAN, 0}, 1).Clearance(Shape::Circle({0, 0}, 1)), 0) << "undefined: no clearance";
}

}  // namespace
}  // namespace sw
