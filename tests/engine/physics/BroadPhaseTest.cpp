// The grids against a plain all-pairs check, in the layouts that take their different paths: a crowded
// field (dense grids), clusters far apart (hashed cells), boxes too big for the grid and searches too
// big for it, boxes sharing cell edges exactly, statics alone, and layers whose masks leave pairs out.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/physics/BroadPhase.h"

namespace sw {

namespace {
struct Proxy {
  BroadPhase::Box box;
  bool moving;
};
using Proxies = std::vector<Proxy>;
using Pair = std::pair<uint32_t, uint32_t>;

std::set<Pair> AllPairs(const Proxies& p) {
  std::set<Pair> pairs;
  for (uint32_t a = 0; a < p.size(); ++a)
    for (uint32_t b = a + 1; b < p.size(); ++b) {
      const BroadPhase::Box &x = p[a].box, &y = p[b].box;
      if ((p[a].moving || p[b].moving) && x.bounds.Overlaps(y.bounds) &&
          Meet(x.layer, x.mask, y.layer, y.mask))
        pairs.insert({a, b});
    }
  return pairs;
}

Proxy Box(Vec2 center, float half, bool moving) {
  return {{{center - Vec2{half, half}, center + Vec2{half, half}}, 0, {}, {}}, moving};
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

// Fills the grids from the proxies (ids are their indices) and asks each mover for its pairs, the way
// the physics does: every static it meets, and the movers above it.
std::vector<Pair> SearchPairs(BroadPhase& grids, const Proxies& p) {
  std::vector<BroadPhase::Box> movers;
  std::vector<std::vector<BroadPhase::Box>> statics(CollisionLayers::kMaxLayers);
  for (uint32_t i = 0; i < p.size(); ++i) {
    BroadPhase::Box b = p[i].box;
    b.id = i;
    (p[i].moving ? movers : statics[b.layer.Index()]).push_back(b);
  }
  for (uint32_t l = 0; l < CollisionLayers::kMaxLayers; ++l)
    grids.SetStatics(CollisionLayer::FromIndex(l), statics[l]);
  grids.SetMovers(movers);
  std::vector<Pair> found;
  for (const BroadPhase::Box& m : movers) {
    auto take = [&](uint32_t other) { found.emplace_back(std::min(m.id, other), std::max(m.id, other)); };
    grids.ForEachStatic(m.bounds, m.layer, m.mask, take);
    grids.ForEachMover(m.bounds, m.layer, m.mask, m.id, take);
  }
  return found;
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
  // Far apart, so hashed, and the big boxes cover enough cells to share table slots among themselves.
  Proxies bigAndSmall;
  for (int cluster = 0; cluster < 5; ++cluster) {
    Vec2 at{cluster * 1e4f, -cluster * 7e3f};
    bigAndSmall.push_back(Box(at, 2.5f, false));
    Proxies small = Random(30, 2.5f, at, 10 + cluster);
    for (auto& p : small) p = Box((p.box.bounds.min + p.box.bounds.max) * 0.5f, 0.1f, true);
    bigAndSmall = Join(bigAndSmall, small);
  }
  Proxies statics = Random(100, 3, {}, 5);
  for (auto& p : statics) p.moving = false;
  // Six layers; some masks leave out their own layer (enemies that do not meet each other).
  Proxies layered = Random(800, 12, {}, 8);
  std::mt19937 rng(9);
  for (auto& p : layered) {
    p.box.layer = CollisionLayer::FromIndex(rng() % 6);
    p.box.mask = {uint32_t(rng()) & 0x3f};
  }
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
        Case{"statics only", statics, false}, Case{"layers and masks", layered, false}}) {
    SCOPED_TRACE(c.what);
    BroadPhase grids;
    grids.CapTableForTests(c.tableCap);
    for (int twice = 0; twice < 2; ++twice) {  // the second run reuses the first one's buffers
      std::vector<Pair> found = SearchPairs(grids, c.proxies);
      std::set<Pair> unique(found.begin(), found.end());
      EXPECT_EQ(unique.size(), found.size()) << "a pair reported twice";
      EXPECT_EQ(unique, AllPairs(c.proxies));
    }
    bool anyMover = false, anyStatic = false;
    for (const Proxy& p : c.proxies) (p.moving ? anyMover : anyStatic) = true;
    if (anyStatic) {
      EXPECT_EQ(grids.StaticsHashed({}), c.hashed);
    }
    if (anyMover && anyStatic) {
      EXPECT_EQ(grids.MoversHashed({}), c.hashed);
    }
  }
}

}  // namespace sw
