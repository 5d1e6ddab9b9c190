// BroadPhase: uniform grids of boxes, one per collision layer, for finding the boxes near another.
// Statics' grids are kept until their layer changes (SetStatics); movers' grids are made each step
// (SetMovers), and only for the layers where a mover can meet a mover. A search looks only in the
// grids of the layers its mask names and passes over boxes whose mask does not hold its layer, before
// any other test: enemies that do not meet each other are never looked at as pairs (and get no grid).
//
// Each grid is a plain array over the occupied area; when that area is too sparse for one (an object
// flung far away), the cells are hashed into a table sized to the content instead, so the world has no
// bounds. A box too big for the grid (a whole level's zone) is set aside and tested against every
// search; a search too big for the grid goes through the boxes instead of the cells. Buffers are kept,
// so a steady scene allocates nothing.
//
//   broadPhase.SetStatics(turretLayer, turretBoxes);
//   broadPhase.SetMovers(moverBoxes);
//   broadPhase.ForEachStatic(bounds, layer, mask, [&](uint32_t id) { ... });   // each box once
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Shape.h"

namespace sw {

class BroadPhase {
 public:
  struct Box {
    Aabb bounds;
    uint32_t id;  // the caller's, below 2^29
    CollisionLayer layer;
    CollisionMask mask;
  };

  // The statics of one layer, until the next call for that layer.
  void SetStatics(CollisionLayer layer, std::span<const Box> boxes);
  // This step's movers, every layer at once.
  void SetMovers(std::span<const Box> boxes);
  // The layers whose movers some mover can meet, from each layer's movers' masks or'ed.
  static uint32_t LayersWhereMoversMeet(const std::array<uint32_t, CollisionLayers::kMaxLayers>& masks,
                                        uint32_t layers);

  // f(id) once for each static whose box overlaps `bounds` and whose layers meet (layer, mask).
  template <class F>
  void ForEachStatic(const Aabb& bounds, CollisionLayer layer, CollisionMask mask, F&& f) const;
  // The same among the movers with an id above `after`, so that each pair of movers comes up once.
  template <class F>
  void ForEachMover(const Aabb& bounds, CollisionLayer layer, CollisionMask mask, uint32_t after,
                    F&& f) const;

  bool StaticsHashed(CollisionLayer layer) const { return statics_[layer.Index()].Hashed(); }
  bool MoversHashed(CollisionLayer layer) const { return movers_[layer.Index()].Hashed(); }
  // Tests make many cells share slots of the hashed tables by capping their size (0: sized to content).
  void CapTableForTests(uint32_t slots) { tableCap_ = slots; }

 private:
  class Grid {
   public:
    void Build(std::span<const Box> boxes, float cellSize, uint32_t tableCap);
    // f(id) once for each box overlapping `bounds` whose mask holds `layerBit`.
    template <class F>
    void Visit(const Aabb& bounds, uint32_t layerBit, F&& f) const;
    uint32_t Masks() const { return masks_; }  // every mask in it, or'ed
    bool Hashed() const { return hashed_; }

   private:
    struct Range {
      int32_t x0, y0, x1, y1;
    };
    // A box in one cell: small, since each is read once per search that looks in the cell.
    struct Item {
      Aabb bounds;
      uint32_t idAndFlags;  // the id, and the flags below
      uint32_t mask;
    };
    static constexpr uint32_t kFirstColumn = 1u << 30, kFirstRow = 1u << 29, kIdMask = kFirstRow - 1;
    struct Cell {
      int32_t x, y;
    };
    int32_t CellOf(float v) const {
      float f = std::clamp(v * inverseCell_, -kCellLimit, kCellLimit);
      int32_t i = int32_t(f);
      return i - int32_t(f < float(i));  // floor, without a library call
    }
    // Without branches: the tests are unpredictable.
    static bool Overlaps(const Aabb& a, const Aabb& b) {
      return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
    }
    template <bool kHashed, class F>
    void VisitCells(const Range& r, const Aabb& b, uint32_t layerBit, F& f) const;
    Range RangeOf(const Aabb& b) const {
      return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
    }
    uint32_t Bucket(int32_t x, int32_t y) const {
      if (!hashed_) return uint32_t(x - originX_) + uint32_t(y - originY_) * uint32_t(width_);
      return ((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) & tableMask_;
    }
    static constexpr float kCellLimit = float(1 << 30);
    // A box over more cells than this is set aside; a search over more goes through the boxes.
    static constexpr int64_t kMaxCellsPerBox = 256;

    uint32_t masks_ = 0;
    float inverseCell_ = 1;
    bool hashed_ = false;
    int32_t originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;  // the dense grid
    uint32_t tableMask_ = 0;                                      // the hashed table
    std::vector<Range> ranges_;
    std::vector<uint8_t> inGrid_;
    std::vector<Item> oversized_;
    std::vector<uint32_t> bucketStart_;
    std::vector<Item> items_;
    std::vector<Cell> itemCells_;  // hashed only: which of the cells sharing a bucket an item is in
  };

  std::array<Grid, CollisionLayers::kMaxLayers> statics_, movers_;
  uint32_t staticLayers_ = 0, moverLayers_ = 0;  // the layers whose grid holds boxes
  uint32_t tableCap_ = 0;
  std::vector<Box> byLayer_;  // SetMovers: the movers grouped by layer
};

template <class F>
void BroadPhase::ForEachStatic(const Aabb& bounds, CollisionLayer layer, CollisionMask mask, F&& f) const {
  for (uint32_t layers = mask.bits & staticLayers_; layers; layers &= layers - 1) {
    const Grid& grid = statics_[std::countr_zero(layers)];
    if (grid.Masks() & layer.Bit()) grid.Visit(bounds, layer.Bit(), f);
  }
}

template <class F>
void BroadPhase::ForEachMover(const Aabb& bounds, CollisionLayer layer, CollisionMask mask, uint32_t after,
                              F&& f) const {
  for (uint32_t layers = mask.bits & moverLayers_; layers; layers &= layers - 1) {
    const Grid& grid = movers_[std::countr_zero(layers)];
    if (grid.Masks() & layer.Bit())
      grid.Visit(bounds, layer.Bit(), [&](uint32_t id) {
        if (id > after) f(id);
      });
  }
}

// A box that shares several cells with the search is taken only in the cell holding the low corner of
// their intersection: the search's first column (or row), or the box's own first one.
template <class F>
void BroadPhase::Grid::Visit(const Aabb& b, uint32_t layerBit, F&& f) const {
  for (const Item& it : oversized_)
    if (Overlaps(b, it.bounds) & ((it.mask & layerBit) != 0)) f(it.idAndFlags & kIdMask);
  if (items_.empty()) return;
  Range r = RangeOf(b);
  if (!hashed_) {  // only the grid's own cells hold anything
    r = {std::max(r.x0, originX_), std::max(r.y0, originY_), std::min(r.x1, originX_ + width_ - 1),
         std::min(r.y1, originY_ + height_ - 1)};
    if (r.x0 > r.x1 || r.y0 > r.y1) return;
  }
  if ((int64_t(r.x1) - r.x0 + 1) * (int64_t(r.y1) - r.y0 + 1) > kMaxCellsPerBox) {
    for (const Item& it : items_)  // each box once: in its own first cell
      if (((it.idAndFlags & (kFirstColumn | kFirstRow)) == (kFirstColumn | kFirstRow)) &
          Overlaps(b, it.bounds) & ((it.mask & layerBit) != 0))
        f(it.idAndFlags & kIdMask);
    return;
  }
  if (hashed_)
    VisitCells<true>(r, b, layerBit, f);
  else
    VisitCells<false>(r, b, layerBit, f);
}

// Apart for each kind of grid: the test for which of the cells sharing a bucket is the hashed one's only.
template <bool kHashed, class F>
void BroadPhase::Grid::VisitCells(const Range& r, const Aabb& b, uint32_t layerBit, F& f) const {
  for (int32_t y = r.y0; y <= r.y1; ++y)
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      const uint32_t bucket = Bucket(x, y);
      const uint32_t need = (x == r.x0 ? 0 : kFirstColumn) | (y == r.y0 ? 0 : kFirstRow);
      for (uint32_t k = bucketStart_[bucket], end = bucketStart_[bucket + 1]; k < end; ++k) {
        const Item& it = items_[k];
        bool take = Overlaps(b, it.bounds) & ((it.idAndFlags & need) == need) & ((it.mask & layerBit) != 0);
        // The item's own cell: both coordinates equal, still without a branch.
        if constexpr (kHashed) take &= ((itemCells_[k].x ^ x) | (itemCells_[k].y ^ y)) == 0;
        if (take) f(it.idAndFlags & kIdMask);
      }
    }
}

}  // namespace sw
