#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sw {
namespace {
// Cells per box edge ~ 2 for a mean mover: few cells per box, few boxes per cell.
constexpr float kCellPerMeanSize = 1.5f;
// A box that covers more cells than this is tested against everything instead.
constexpr int64_t kMaxCellsPerBox = 256;
constexpr float kCellLimit = float(1 << 30);
}  // namespace

int32_t BroadPhase::CellOf(float v) const {
  return int32_t(std::clamp(std::floor(v * inverseCell_), -kCellLimit, kCellLimit));
}

uint32_t BroadPhase::Bucket(int32_t x, int32_t y) const {
  return ((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) & mask_;
}

void BroadPhase::FindPairs(std::span<const Proxy> proxies, std::vector<Pair>& out) {
  out.clear();
  const uint32_t n = uint32_t(proxies.size());
  double sizeSum = 0;
  uint32_t movers = 0;
  for (const Proxy& p : proxies)
    if (p.moving && p.valid) {
      sizeSum += std::max(p.bounds.max.x - p.bounds.min.x, p.bounds.max.y - p.bounds.min.y);
      ++movers;
    }
  if (movers == 0) return;  // statics never meet each other
  cell_ = std::max(float(sizeSum / movers) * kCellPerMeanSize, 1e-3f);
  inverseCell_ = 1 / cell_;

  // Each box's cells; how many cell entries the grid holds.
  ranges_.resize(n);
  inGrid_.assign(n, 0);
  oversized_.clear();
  size_t entries = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (!proxies[i].valid) continue;
    const Aabb& b = proxies[i].bounds;
    Range r{CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
    ranges_[i] = r;
    int64_t cells = (int64_t(r.x1) - r.x0 + 1) * (int64_t(r.y1) - r.y0 + 1);
    if (cells > kMaxCellsPerBox) {
      oversized_.push_back(i);
      continue;
    }
    inGrid_[i] = 1;
    entries += size_t(cells);
  }

  // Counting sort of the entries by bucket.
  uint32_t buckets = std::bit_ceil(uint32_t(std::max<size_t>(entries, 64)));
  mask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) continue;
    const Range& r = ranges_[i];
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) ++bucketStart_[Bucket(x, y) + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  items_.resize(entries);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) continue;
    const Range& r = ranges_[i];
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) items_[bucketStart_[Bucket(x, y)]++] = {x, y, i};
  }
  // The fill moved each start to the next bucket's start: shift back.
  for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;

  // Each mover looks in its cells. A pair that shares several cells is taken only in the cell that
  // holds the low corner of the two boxes' intersection; a pair of movers only by the lower index.
  for (uint32_t m = 0; m < n; ++m) {
    if (!inGrid_[m] || !proxies[m].moving) continue;
    const Range& r = ranges_[m];
    const Aabb& mb = proxies[m].bounds;
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        uint32_t b = Bucket(x, y);
        for (uint32_t k = bucketStart_[b], end = bucketStart_[b + 1]; k < end; ++k) {
          const Item& item = items_[k];
          uint32_t e = item.proxy;
          if (item.x != x || item.y != y || e == m || (e < m && proxies[e].moving)) continue;
          const Aabb& eb = proxies[e].bounds;
          if (!mb.Overlaps(eb)) continue;
          if (CellOf(std::max(mb.min.x, eb.min.x)) != x || CellOf(std::max(mb.min.y, eb.min.y)) != y)
            continue;
          out.emplace_back(std::min(m, e), std::max(m, e));
        }
      }
  }

  // The oversized ones against everything (two oversized ones once, by the lower index).
  for (uint32_t o : oversized_) {
    const Proxy& po = proxies[o];
    for (uint32_t i = 0; i < n; ++i) {
      const Proxy& pi = proxies[i];
      if (i == o || !pi.valid || !(po.moving || pi.moving)) continue;
      if (!inGrid_[i] && i < o) continue;
      if (po.bounds.Overlaps(pi.bounds)) out.emplace_back(std::min(o, i), std::max(o, i));
    }
  }
}

}  // namespace sw
