// The hand-written floor the turret benchmarks measure the engine against: the turrets in a uniform grid
// made once, and per mover the turrets whose reach it is in, merged with last step's (both sorted) into
// each turret's list of movers in order of entry. The benchmark walks its movers and turns its turrets.
#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class TurretGridFloor {
 public:
  static constexpr int kMostTurrets = 16;  // a mover is inside a few at most

  std::vector<sw::Vec2> turretAt;
  std::vector<std::vector<uint32_t>> inside;  // per turret, its movers in order of entry
  std::vector<int> begins;                    // per turret, how many entries it has seen

  TurretGridFloor(std::vector<sw::Vec2> turrets, float turretRadius, float cell, size_t movers)
      : turretAt(std::move(turrets)),
        inside(turretAt.size()),
        begins(turretAt.size()),
        radius_(turretRadius),
        cell_(cell),
        was_(movers),
        wasCount_(movers) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (sw::Vec2 t : turretAt) {
      x0 = std::min(x0, CellOf(t.x - radius_)), y0 = std::min(y0, CellOf(t.y - radius_));
      x1 = std::max(x1, CellOf(t.x + radius_)), y1 = std::max(y1, CellOf(t.y + radius_));
    }
    originX_ = x0, originY_ = y0, width_ = x1 - x0 + 1, height_ = y1 - y0 + 1;
    std::vector<std::vector<uint32_t>> cells(size_t(width_ * height_));
    for (uint32_t j = 0; j < turretAt.size(); ++j)
      for (int y = CellOf(turretAt[j].y - radius_); y <= CellOf(turretAt[j].y + radius_); ++y)
        for (int x = CellOf(turretAt[j].x - radius_); x <= CellOf(turretAt[j].x + radius_); ++x)
          cells[size_t((y - originY_) * width_ + (x - originX_))].push_back(j);
    for (auto& c : cells) {
      cellStart_.push_back(uint32_t(cellTurrets_.size()));
      cellTurrets_.insert(cellTurrets_.end(), c.begin(), c.end());
    }
    cellStart_.push_back(uint32_t(cellTurrets_.size()));
  }

  // Mover `i`, of radius `moverRadius`, is now at `p`.
  void Moved(uint32_t i, sw::Vec2 p, float moverRadius) {
    const float reach = radius_ + moverRadius;
    std::array<uint32_t, kMostTurrets> now;
    int count = 0;
    int cx0 = std::max(CellOf(p.x - moverRadius), originX_),
        cx1 = std::min(CellOf(p.x + moverRadius), originX_ + width_ - 1);
    int cy0 = std::max(CellOf(p.y - moverRadius), originY_),
        cy1 = std::min(CellOf(p.y + moverRadius), originY_ + height_ - 1);
    for (int y = cy0; y <= cy1; ++y)
      for (int x = cx0; x <= cx1; ++x) {
        size_t cell = size_t((y - originY_) * width_ + (x - originX_));
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          uint32_t t = cellTurrets_[k];
          if ((turretAt[t] - p).LengthSquared() <= reach * reach && count < kMostTurrets &&
              std::find(now.begin(), now.begin() + count, t) == now.begin() + count)
            now[size_t(count++)] = t;
        }
      }
    std::sort(now.begin(), now.begin() + count);
    const auto& before = was_[i];
    int a = 0, b = 0, n = wasCount_[i];
    while (a < n || b < count) {
      if (b == count || (a < n && before[size_t(a)] < now[size_t(b)])) {
        auto& list = inside[before[size_t(a++)]];
        list.erase(std::find(list.begin(), list.end(), i));
      } else if (a == n || now[size_t(b)] < before[size_t(a)]) {
        inside[now[size_t(b)]].push_back(i);
        ++begins[now[size_t(b++)]];
      } else {
        ++a, ++b;
      }
    }
    was_[i] = now;
    wasCount_[i] = uint8_t(count);
  }

  size_t Inside() const {
    size_t total = 0;
    for (auto& list : inside) total += list.size();
    return total;
  }

 private:
  int CellOf(float v) const { return int(std::floor(v / cell_)); }

  float radius_, cell_;
  int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
  std::vector<uint32_t> cellStart_, cellTurrets_;
  std::vector<std::array<uint32_t, kMostTurrets>> was_;  // each mover's turrets, sorted, as of last step
  std::vector<uint8_t> wasCount_;
};
