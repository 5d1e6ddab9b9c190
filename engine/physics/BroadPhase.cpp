#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>

namespace sw {
namespace {
// Movers' cells are twice a mean mover: a mover in one to four cells, few boxes per cell. Statics'
// cells are somewhat smaller than a mean static (a static in four to nine), since the movers that look
// among them are mostly smaller still (enemies in turret ranges): fewer boxes to look at per search.
constexpr float kMoverCellPerMeanSize = 2.0f;
constexpr float kStaticCellPerMeanSize = 0.75f;

float MeanSize(std::span<const BroadPhase::Box> boxes) {
  double sum = 0;
  for (const BroadPhase::Box& b : boxes)
    sum += std::max(b.bounds.max.x - b.bounds.min.x, b.bounds.max.y - b.bounds.min.y);
  return boxes.empty() ? 1.0f : float(sum / double(boxes.size()));
}
}  // namespace

void BroadPhase::SetStatics(CollisionLayer layer, std::span<const Box> boxes) {
  statics_[layer.Index()].Build(boxes, MeanSize(boxes) * kStaticCellPerMeanSize, tableCap_);
  if (boxes.empty())
    staticLayers_ &= ~layer.Bit();
  else
    staticLayers_ |= layer.Bit();
}

void BroadPhase::SetMovers(std::span<const Box> boxes) {
  for (uint32_t layers = moverLayers_; layers; layers &= layers - 1)
    movers_[std::countr_zero(layers)].Build({}, 1, tableCap_);
  moverLayers_ = 0;
  // Only the layers whose movers some mover can meet need a grid.
  std::array<uint32_t, CollisionLayers::kMaxLayers> masks{}, counts{};
  uint32_t present = 0;
  for (const Box& b : boxes) {
    masks[b.layer.Index()] |= b.mask.bits;
    ++counts[b.layer.Index()];
    present |= b.layer.Bit();
  }
  const uint32_t wanted = LayersWhereMoversMeet(masks, present);
  if (!wanted) return;

  // Grouped by layer, in their order within each.
  std::array<uint32_t, CollisionLayers::kMaxLayers + 1> start{};
  for (uint32_t l = 0; l < CollisionLayers::kMaxLayers; ++l)
    start[l + 1] = start[l] + ((wanted >> l) & 1 ? counts[l] : 0);
  byLayer_.resize(start[CollisionLayers::kMaxLayers]);
  std::array<uint32_t, CollisionLayers::kMaxLayers> at = {};
  std::copy(start.begin(), start.end() - 1, at.begin());
  for (const Box& b : boxes)
    if (wanted & b.layer.Bit()) byLayer_[at[b.layer.Index()]++] = b;
  for (uint32_t l = wanted; l; l &= l - 1) {
    uint32_t i = uint32_t(std::countr_zero(l));
    std::span<const Box> group(byLayer_.data() + start[i], start[i + 1] - start[i]);
    movers_[i].Build(group, MeanSize(group) * kMoverCellPerMeanSize, tableCap_);
  }
  moverLayers_ = wanted;
}

uint32_t BroadPhase::LayersWhereMoversMeet(const std::array<uint32_t, CollisionLayers::kMaxLayers>& masks,
                                           uint32_t layers) {
  uint32_t meeting = 0;
  for (uint32_t a = layers; a; a &= a - 1)
    for (uint32_t b = masks[std::countr_zero(a)] & layers; b; b &= b - 1)
      if (masks[std::countr_zero(b)] & (a & -a)) meeting |= b & -b;
  return meeting;
}

void BroadPhase::Grid::Build(std::span<const Box> boxes, float cellSize, uint32_t tableCap) {
  const uint32_t n = uint32_t(boxes.size());
  masks_ = 0;
  hashed_ = false;
  inverseCell_ = 1 / std::max(cellSize, 1e-3f);
  oversized_.clear();
  items_.clear();
  if (n == 0) return;

  // Each box's cells; how many cell entries the grid holds, over what area.
  ranges_.resize(n);
  inGrid_.assign(n, 0);
  size_t entries = 0;
  Range all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (uint32_t i = 0; i < n; ++i) {
    const Box& b = boxes[i];
    masks_ |= b.mask.bits;
    Range r = RangeOf(b.bounds);
    ranges_[i] = r;
    int64_t cells = (int64_t(r.x1) - r.x0 + 1) * (int64_t(r.y1) - r.y0 + 1);
    if (cells > kMaxCellsPerBox) {
      oversized_.push_back({b.bounds, b.id, b.mask.bits});
      continue;
    }
    inGrid_[i] = 1;
    entries += size_t(cells);
    all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
  }
  if (entries == 0) return;

  // A dense grid while the occupied area has no more cells than a few per entry.
  int64_t area = (int64_t(all.x1) - all.x0 + 1) * (int64_t(all.y1) - all.y0 + 1);
  hashed_ = area > int64_t(std::max<size_t>(entries, 1024)) * 4;
  uint32_t buckets;
  if (hashed_) {
    buckets = std::bit_ceil(uint32_t(std::max<size_t>(entries * 2, 64)));
    if (tableCap) buckets = std::min(buckets, std::bit_ceil(tableCap));
    tableMask_ = buckets - 1;
  } else {
    originX_ = all.x0;
    originY_ = all.y0;
    width_ = all.x1 - all.x0 + 1;
    height_ = all.y1 - all.y0 + 1;
    buckets = uint32_t(area);
  }

  // Counting sort of the entries by bucket.
  bucketStart_.assign(buckets + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) continue;
    const Range& r = ranges_[i];
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) ++bucketStart_[Bucket(x, y) + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  items_.resize(entries);
  if (hashed_) itemCells_.resize(entries);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) continue;
    const Range& r = ranges_[i];
    const Box& b = boxes[i];
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        uint32_t at = bucketStart_[Bucket(x, y)]++;
        items_[at].bounds = b.bounds;  // field by field: a whole-struct copy went through the stack
        items_[at].idAndFlags = b.id | (x == r.x0 ? kFirstColumn : 0) | (y == r.y0 ? kFirstRow : 0);
        items_[at].mask = b.mask.bits;
        if (hashed_) itemCells_[at] = {x, y};
      }
  }
  // The fill moved each start to the next bucket's start: shift back.
  for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

}  // namespace sw
