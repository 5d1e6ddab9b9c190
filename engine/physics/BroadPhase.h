// BroadPhase: finds the pairs of boxes that overlap, with at least one moving side, through a uniform
// grid rebuilt from scratch each time (linear in the number of boxes; the buffers are kept, so a
// steady scene allocates nothing). The cell size follows the movers' mean size. The grid is a plain
// array over the occupied area; when that area is too sparse for one (an object flung far away), the
// cells are hashed into a table sized to the content instead, so the world has no bounds. A box too
// big for the grid (a whole level's zone) is set aside and tested against every other box.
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
  bool Hashed() const { return hashed_; }
  // Tests make many cells share slots of the hashed table by capping its size (0: sized to content).
  void CapTableForTests(uint32_t slots) { tableCap_ = slots; }

 private:
  struct Range {
    int32_t x0, y0, x1, y1;
  };
  // A box in one cell: small, since each is read once per neighbour that looks in the cell.
  struct Item {
    Aabb bounds;
    uint32_t proxyAndFlags;  // the proxy index, and the flags below
  };
  static constexpr uint32_t kMoving = 1u << 31, kFirstColumn = 1u << 30, kFirstRow = 1u << 29;
  static constexpr uint32_t kProxyMask = kFirstRow - 1;
  struct Cell {
    int32_t x, y;
  };

  int32_t CellOf(float v) const;
  uint32_t Bucket(int32_t x, int32_t y) const;
  template <bool kHashed>
  size_t SearchGrid(std::span<const Proxy> proxies, std::vector<Pair>& out) const;

  float cell_ = 1, inverseCell_ = 1;
  bool hashed_ = false;
  int32_t originX_ = 0, originY_ = 0, width_ = 0;  // the dense grid
  uint32_t mask_ = 0;                              // the hashed table
  uint32_t tableCap_ = 0;
  std::vector<Range> ranges_;
  std::vector<uint8_t> inGrid_;
  std::vector<uint32_t> oversized_;
  std::vector<uint32_t> bucketStart_;
  std::vector<Item> items_;
  std::vector<Cell> itemCells_;  // hashed only: which of the cells sharing a bucket an item is in
};

}  // namespace sw
