// BroadPhase: finds the pairs of boxes that overlap, with at least one moving side, through a uniform
// grid rebuilt from scratch each time (linear in the number of boxes; the buffers are kept, so a
// steady scene allocates nothing). Cells are hashed into a table sized to the content, so the world
// has no bounds. The cell size follows the movers' mean size. A box too big for the grid (a whole
// level's zone) is set aside and tested against every other box instead.
#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Shape.h"

namespace sw {

class BroadPhase {
 public:
  struct Proxy {
    Aabb bounds;
    bool moving = false;
    bool valid = true;  // false: in no pair
  };
  using Pair = std::pair<uint32_t, uint32_t>;  // indices into the proxies, first < second

  // Every overlapping pair once, in an order that depends only on the input.
  void FindPairs(std::span<const Proxy> proxies, std::vector<Pair>& out);
  float CellSize() const { return cell_; }

 private:
  struct Range {
    int32_t x0, y0, x1, y1;
  };
  struct Item {
    int32_t x, y;
    uint32_t proxy;
  };
  int32_t CellOf(float v) const;
  uint32_t Bucket(int32_t x, int32_t y) const;

  float cell_ = 1, inverseCell_ = 1;
  uint32_t mask_ = 0;
  std::vector<Range> ranges_;
  std::vector<uint8_t> inGrid_;
  std::vector<uint32_t> oversized_;
  std::vector<uint32_t> bucketStart_;
  std::vector<Item> items_;
};

}  // namespace sw
