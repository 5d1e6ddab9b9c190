/*
 * Checks the grid's arithmetic without a scene: cell values, label positions and debug lines are
 * all worked out from the size, the cell width and the origin. Labels and lines come column by
 * column, so with h rows cell (x, y) has label x * h + y, and its two lines start at twice that
 * index.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/building/GridXY.h"

namespace sw {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(GridXYTest, SceneGridLabelsEveryCellWithItsValueColumnByColumn) {
  GridXY grid(11, 5, 1.4f, {0, 0, 0});
  ASSERT_EQ(grid.gridArray.size(), 11u);
  for (const auto& column : grid.gridArray) EXPECT_EQ(column, std::vector<std::int32_t>(5, 0));

  auto labels = grid.Labels();
  ASSERT_EQ(labels.size(), 55u);
  for (const auto& label : labels) EXPECT_EQ(label.text, "0");
  ExpectNear(labels.front().position, {0.7f, 0.7f, 0});
  ExpectNear(labels[1].position, {0.7f, 2.1f, 0});  // y runs inside a column
  ExpectNear(labels[5].position, {2.1f, 0.7f, 0});
  ExpectNear(labels.back().position, {14.7f, 6.3f, 0});
  // One past the last cell is accepted and gives the grid's far corner: 11 * 1.4 = 15.4 and 5 *
  // 1.4 = 7.
  ExpectNear(grid.GetWorldPosition(11, 5), {15.4f, 7.0f, 0});

  // Labels are built from the array when asked for, so a changed value shows in the next call,
  // here at index 17.
  grid.gridArray[3][2] = -42;
  EXPECT_EQ(grid.Labels()[3 * 5 + 2].text, "-42");
}

TEST(GridXYTest, OriginIsScaledWithTheIndex) {
  GridXY grid(2, 3, 1.4f, {2, 1, 5});
  ExpectNear(grid.GetWorldPosition(0, 0), {2.8f, 1.4f, 0});
  // The origin is added before scaling: (2 + 1) * 1.4 and (1 + 2) * 1.4 both give 4.2, and the
  // origin's z is ignored.
  ExpectNear(grid.GetWorldPosition(1, 2), {4.2f, 4.2f, 0});
  ExpectNear(grid.Labels()[0].position, {3.5f, 2.1f, 0});
}

TEST(GridXYTest, DebugLinesOutlineEveryCellThenTheTopAndRightBorders) {
  GridXY grid(2, 3, 2, {0, 0, 0});
  auto lines = grid.DebugLines();
  ASSERT_EQ(lines.size(), 2u * 3u * 2u + 2u);
  auto expectLine = [&](size_t i, Vec3 from, Vec3 to) {
    SCOPED_TRACE(i);
    ExpectNear(lines[i].from, from);
    ExpectNear(lines[i].to, to);
  };
  expectLine(0, {0, 0, 0}, {0, 2, 0});  // cell (0, 0): up, then right
  expectLine(1, {0, 0, 0}, {2, 0, 0});
  expectLine(2, {0, 2, 0}, {0, 4, 0});  // cell (0, 1)
  expectLine(6, {2, 0, 0}, {2, 2, 0});  // cell (1, 0)
  // The second line of the last cell, (1, 2): 2 * (1 * 3 + 2) + 1 = 11.
  expectLine(11, {2, 4, 0}, {4, 4, 0});
  expectLine(12, {0, 6, 0}, {4, 6, 0});  // top border
  expectLine(13, {4, 0, 0}, {4, 6, 0});  // right border
}

TEST(GridXYTest, NegativeSizeIsRefusedAndAnEmptyGridHasOnlyBorders) {
  EXPECT_THROW(GridXY(-1, 5, 1, {}), std::invalid_argument);
  EXPECT_THROW(GridXY(5, -1, 1, {}), std::invalid_argument);
  // Zero is a valid size: there are no cells, but the two borders are still listed.
  GridXY empty(0, 0, 1, {});
  EXPECT_TRUE(empty.Labels().empty());
  EXPECT_EQ(empty.DebugLines().size(), 2u);
}

}  // namespace
}  // namespace sw
