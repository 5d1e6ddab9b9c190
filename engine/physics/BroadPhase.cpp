#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>

namespace sw {
namespace {
// Cells twice a mean mover: a mover in one to four cells, few boxes per cell.
constexpr float kCellPerMeanSize = 2.0f;
// A box that covers more cells than this is tested against everything instead.
constexpr int64_t kMaxCellsPerBox = 256;
constexpr float kCellLimit = float(1 << 30);
}  // namespace

int32_t BroadPhase::CellOf(float v) const {
  float f = std::clamp(v * inverseCell_, -kCellLimit, kCellLimit);
  int32_t i = int32_t(f);
  return i - int32_t(f < float(i));  // floor, without a library call
}

// Two buckets per cell: its statics, then its movers.
uint32_t BroadPhase::Bucket(int32_t x, int32_t y) const {
  if (!hashed_) return 2 * (uint32_t(x - originX_) + uint32_t(y - originY_) * uint32_t(width_));
  return 2 * (((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) & mask_);
}

void BroadPhase::FindPairs(std::span<const Proxy> proxies, std::vector<Pair>& out) {
  const uint32_t n = uint32_t(proxies.size());
  double sizeSum = 0;
  uint32_t movers = 0;
  for (const Proxy& p : proxies)
    if (p.moving && p.valid) {
      sizeSum += std::max(p.bounds.max.x - p.bounds.min.x, p.bounds.max.y - p.bounds.min.y);
      ++movers;
    }
  if (movers == 0) {  // statics never meet each other
    out.clear();
    return;
  }
  cell_ = std::max(float(sizeSum / movers) * kCellPerMeanSize, 1e-3f);
  inverseCell_ = 1 / cell_;

  // Each box's cells; how many cell entries the grid holds, over what area.
  ranges_.resize(n);
  inGrid_.assign(n, 0);
  oversized_.clear();
  size_t entries = 0;
  Range all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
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
    all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
  }

  // A dense grid while the occupied area has no more cells than a few per entry.
  uint32_t cells = 1;
  int64_t area = entries ? (int64_t(all.x1) - all.x0 + 1) * (int64_t(all.y1) - all.y0 + 1) : 1;
  hashed_ = area > int64_t(std::max<size_t>(entries, 1024)) * 4;
  if (hashed_) {
    cells = std::bit_ceil(uint32_t(std::max<size_t>(entries * 2, 64)));
    if (tableCap_) cells = std::min(cells, std::bit_ceil(tableCap_));
    mask_ = cells - 1;
  } else if (entries) {
    originX_ = all.x0;
    originY_ = all.y0;
    width_ = all.x1 - all.x0 + 1;
    cells = uint32_t(area);
  }
  const uint32_t buckets = 2 * cells;

  // Counting sort of the entries by bucket.
  bucketStart_.assign(buckets + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) continue;
    const Range& r = ranges_[i];
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) ++bucketStart_[Bucket(x, y) + proxies[i].moving + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  items_.resize(entries);
  if (hashed_) itemCells_.resize(entries);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) continue;
    const Range& r = ranges_[i];
    const Aabb bounds = proxies[i].bounds;
    const uint32_t proxy = i | (proxies[i].moving ? kMoving : 0);
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        uint32_t at = bucketStart_[Bucket(x, y) + proxies[i].moving]++;
        items_[at].bounds = bounds;  // field by field: a whole-struct copy went through the stack
        items_[at].proxyAndFlags = proxy | (x == r.x0 ? kFirstColumn : 0) | (y == r.y0 ? kFirstRow : 0);
        if (hashed_) itemCells_[at] = {x, y};
      }
  }
  // The fill moved each start to the next bucket's start: shift back.
  for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;

  out.resize(hashed_ ? SearchGrid<true>(proxies, out) : SearchGrid<false>(proxies, out));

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

// Each mover looks in its cells: at every static there, and at the movers after it (a bucket holds
// its boxes in index order, so those are at the end). A pair that shares several cells is taken only
// in the cell that holds the low corner of the two boxes' intersection: the mover's first column (or
// row), or the other's. The tests are combined without branches (they are unpredictable) and every
// candidate is written, the count moving on only for a real pair; `out` keeps its size from the last
// time as room. Returns the count.
template <bool kHashed>
size_t BroadPhase::SearchGrid(std::span<const Proxy> proxies, std::vector<Pair>& out) const {
  size_t count = 0;
  const uint32_t n = uint32_t(proxies.size());
  for (uint32_t m = 0; m < n; ++m) {
    if (!inGrid_[m] || !proxies[m].moving) continue;
    const Range& r = ranges_[m];
    const Aabb mb = proxies[m].bounds;
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        const uint32_t b = Bucket(x, y), begin = bucketStart_[b], end = bucketStart_[b + 2];
        if (count + (end - begin) > out.size())
          out.resize(std::max(out.size() * 2, count + (end - begin) + 1024));
        const uint32_t needColumn = x == r.x0 ? 0 : kFirstColumn, needRow = y == r.y0 ? 0 : kFirstRow;
        auto consider = [&](uint32_t k) {
          const Item& it = items_[k];
          const uint32_t e = it.proxyAndFlags & kProxyMask;
          bool overlap = (mb.min.x <= it.bounds.max.x) & (it.bounds.min.x <= mb.max.x) &
                         (mb.min.y <= it.bounds.max.y) & (it.bounds.min.y <= mb.max.y);
          bool here =
              ((it.proxyAndFlags & needColumn) == needColumn) & ((it.proxyAndFlags & needRow) == needRow);
          if constexpr (kHashed) here &= (itemCells_[k].x == x) & (itemCells_[k].y == y);
          out[count] = {std::min(m, e), std::max(m, e)};
          count += size_t(overlap & here);
        };
        const uint32_t movers = bucketStart_[b + 1];
        for (uint32_t k = begin; k < movers; ++k) consider(k);
        for (uint32_t k = end; k > movers && (items_[k - 1].proxyAndFlags & kProxyMask) > m; --k)
          consider(k - 1);
      }
  }
  return count;
}

}  // namespace sw
