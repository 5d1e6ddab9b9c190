// A rectangular grid of square cells in world space, a development aid for laying out building spots.
// The grid is pure data; the component that shows it creates a text label per cell from Labels() and
// draws DebugLines().
//
//   GridXY grid(11, 5, 1.4f, {0, 0, 0});
//   grid.GetWorldPosition(11, 5);   // (15.4, 7.0, 0): the far corner
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

class GridXY {
 public:
  struct Label {
    std::string text;
    Vec3 position;
  };
  struct Line {
    Vec3 from, to;
  };

  // Throws std::invalid_argument for a negative width or height.
  GridXY(std::int32_t _width, std::int32_t _height, float _cellSize, Vec3 _transform);

  // The corner of cell (x, y). The origin is in cell units: it is scaled with the index.
  Vec3 GetWorldPosition(int x, int y) const;

  // One label per cell, column by column (x, then y within it): the cell's value, centred in the cell.
  std::vector<Label> Labels() const;
  // Each cell's left and bottom edge, column by column, then the top and the right border.
  std::vector<Line> DebugLines() const;

  static constexpr int labelFontSize = 6;
  static constexpr Color labelColor = Color::White();
  static constexpr Color lineColor = Color::White();
  static constexpr float lineSeconds = 100;

  std::int32_t width;
  std::int32_t height;
  std::vector<std::vector<std::int32_t>> gridArray;  // [x][y]
  float cellSize;
  Vec3 position;
};

}  // namespace sw
