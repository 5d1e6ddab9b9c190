/*
 * Works out where a grid's labels and outline go, without drawing or creating objects. Labels and
 * DebugLines both take their points from GetWorldPosition, so a change to that formula moves text
 * and lines together.
 */
#include "game/building/GridXY.h"

#include <stdexcept>

namespace sw {

GridXY::GridXY(std::int32_t _width, std::int32_t _height, float _cellSize, Vec3 _transform)
    : width(_width), height(_height), cellSize(_cellSize), position(_transform) {
  // Checked before the casts to size_t below, where -1 would turn into a huge size. Zero is
  // accepted and gives an empty grid.
  if (width < 0 || height < 0)
    throw std::invalid_argument("grid of " + std::to_string(width) + " x " + std::to_string(height) +
                                " cells");
  gridArray.assign(size_t(width), std::vector<std::int32_t>(size_t(height), 0));
}

Vec3 GridXY::GetWorldPosition(int x, int y) const {
  // With an origin of x = 2 and cells of 1.4, column 3 starts at (2 + 3) × 1.4 = 7.
  return {(position.x + float(x)) * cellSize, (position.y + float(y)) * cellSize, 0};
}

std::vector<GridXY::Label> GridXY::Labels() const {
  std::vector<Label> labels;
  labels.reserve(size_t(width) * size_t(height));
  Vec3 toCentre(cellSize * 0.5f, cellSize * 0.5f, 0);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      labels.push_back({std::to_string(gridArray[size_t(x)][size_t(y)]), GetWorldPosition(x, y) + toCentre});
  return labels;
}

std::vector<GridXY::Line> GridXY::DebugLines() const {
  std::vector<Line> lines;
  // Two lines per cell and two borders: 11 × 5 cells give 112.
  lines.reserve(size_t(width) * size_t(height) * 2 + 2);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      // A cell's right and top edges are its neighbours' left and bottom ones, so only the outer
      // two remain for after the loop.
      lines.push_back({GetWorldPosition(x, y), GetWorldPosition(x, y + 1)});
      lines.push_back({GetWorldPosition(x, y), GetWorldPosition(x + 1, y)});
    }
  lines.push_back({GetWorldPosition(0, height), GetWorldPosition(width, height)});
  lines.push_back({GetWorldPosition(width, 0), GetWorldPosition(width, height)});
  return lines;
}

}  // namespace sw
