// The grid against a plain all-pairs check, in the layouts that take its different paths: a crowded
// field (dense grid), clusters far apart (hashed cells), boxes too big for the grid, boxes sharing
// cell edges exactly, and proxies that take no part.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/physics/BroadPhase.h"

namespace sw {

namespace {
using Proxies = std::vector<BroadPhase::Proxy>;

std::set<BroadPhase::Pair> AllPairs(const Proxies& p) {
  std::set<BroadPhase::Pair> pairs;
  for (uint32_t a = 0; a < p.size(); ++a)
    for (uint32_t b = a + 1; b < p.size(); ++b)
      if (p[a].valid && p[b].valid && (p[a].moving || p[b].moving) && p[a].bounds.Overlaps(p[b].bounds))
        pairs.insert({a, b});
  return pairs;
}

BroadPhase::Proxy Box(Vec2 center, float half, bool moving) {
  return {{center - Vec2{half, half}, center + Vec2{half, half}}, moving};
}

Proxies Random(int count, float spread, Vec2 at, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> coord(-spread, spread), size(0.02f, 1.2f), unit(0, 1);
  Proxies p;
  for (int i = 0; i < count; ++i)
    p.push_back(Box(at + Vec2{coord(rng), coord(rng)}, size(rng), unit(rng) < 0.6f));
  return p;
}

Proxies Join(Proxies a, const Proxies& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

TEST(BroadPhase, FindsEveryOverlappingPairOnceInEveryLayout) {
  Proxies edges;  // unit boxes on a lattice: each touches its neighbours exactly at a shared edge
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) edges.push_back(Box({float(x), float(y)}, 0.5f, (x + y) % 2 == 0));
  Proxies huge = Random(300, 15, {}, 3);
  huge.push_back(Box({0, 0}, 40, false));
  huge.push_back(Box({5, 5}, 30, true));
  huge.push_back(Box({-5, 0}, 25, true));
  Proxies someInvalid = Random(200, 5, {}, 4);
  for (size_t i = 0; i < someInvalid.size(); i += 3) someInvalid[i].valid = false;
  // Far apart, so hashed, and the big boxes cover enough cells to share table slots among themselves.
  Proxies bigAndSmall;
  for (int cluster = 0; cluster < 5; ++cluster) {
    Vec2 at{cluster * 1e4f, -cluster * 7e3f};
    bigAndSmall.push_back(Box(at, 2.5f, false));
    Proxies small = Random(30, 2.5f, at, 10 + cluster);
    for (auto& p : small) p = Box((p.bounds.min + p.bounds.max) * 0.5f, 0.1f, true);
    bigAndSmall = Join(bigAndSmall, small);
  }
  Proxies statics = Random(100, 3, {}, 5);
  for (auto& p : statics) p.moving = false;
  struct Case {
    const char* what;
    Proxies proxies;
    bool hashed;
    uint32_t tableCap = 0;
  };
  for (const Case& c :
       {Case{"crowded field", Random(800, 12, {}, 1), false},
        Case{"clusters far apart", Join(Random(300, 4, {-1e4f, 2e4f}, 2), Random(300, 4, {3e4f, -5e3f}, 6)),
             true},
        Case{"big boxes and small ones, far apart", bigAndSmall, true},
        Case{"far apart, cells crowded into 16 table slots", bigAndSmall, true, 16},
        Case{"boxes too big for the grid", huge, false}, Case{"shared cell edges", edges, false},
        Case{"some take no part", someInvalid, false}, Case{"statics only", statics, false}}) {
    SCOPED_TRACE(c.what);
    BroadPhase grid;
    grid.CapTableForTests(c.tableCap);
    std::vector<BroadPhase::Pair> found;
    for (int twice = 0; twice < 2; ++twice) {  // the second run reuses the first one's buffers
      grid.FindPairs(c.proxies, found);
      std::set<BroadPhase::Pair> unique(found.begin(), found.end());
      EXPECT_EQ(unique.size(), found.size()) << "a pair reported twice";
      EXPECT_EQ(unique, AllPairs(c.proxies));
      for (auto [a, b] : found) EXPECT_LT(a, b);
    }
    if (!AllPairs(c.proxies).empty()) {
      EXPECT_EQ(grid.Hashed(), c.hashed);
    }
  }
}

}  // namespace sw
