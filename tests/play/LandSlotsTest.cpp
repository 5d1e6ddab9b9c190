// Every land frame shows the buildings it takes: in every level, each land area carries one slot mark
// (a child named "Slot...") per building the placement check lets the area hold at most, the marks are
// where buildings can stand together, and the area then takes no more. A reclaimed area is judged where
// it opens (its collider under its frame), and shows its frame only from then on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/PlaceArea.h"
#include "game/enemies/Enemy.h"
#include "game/levels/LevelFrame.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

constexpr float kStep = 0.1f;  // the grid of tried placements, finer than a finger

void Marks(SceneObject& object, std::vector<SceneObject*>& out) {
  for (SceneObject* child : object.Children()) {
    if (child->Name().rfind("Slot", 0) == 0) out.push_back(child);
    Marks(*child, out);
  }
}

// The frame picture: the area's own sprite, or a child's (the ground a lowered area comes back to).
const SpriteRenderer* Frame(const SceneObject& object) {
  for (const SpriteRenderer* s : object.GetComponents<SpriteRenderer>())
    if (s->sprite == "world/build_spot") return s;
  for (const SceneObject* child : object.Children())
    if (const SpriteRenderer* s = Frame(*child)) return s;
  return nullptr;
}

// The largest set of `points` at least `apart` from each other, exact, by branch and bound: the
// candidates are grouped around seeds (all of a group closer than `apart` to each other, so at most one
// of it is chosen), and the groups left bound how many more can be chosen.
std::vector<Vec2> MostApart(const std::vector<Vec2>& points, float apart) {
  std::vector<Vec2> best, chosen;
  const float apart2 = apart * apart;
  const float group2 = 0.49f * apart2;  // within 0.7 * apart of a seed: pairwise closer than apart
  auto near = [&](int a, int b, float limit2) {
    const Vec2 d = points[a] - points[b];
    return d.x * d.x + d.y * d.y < limit2;
  };
  std::function<void(const std::vector<int>&)> grow = [&](const std::vector<int>& candidates) {
    if (chosen.size() > best.size()) best = chosen;
    std::vector<int> seeds, order;
    std::vector<std::vector<int>> groups;
    for (int c : candidates) {
      std::size_t g = 0;
      while (g < seeds.size() && !near(c, seeds[g], group2)) ++g;
      if (g == seeds.size()) {
        seeds.push_back(c);
        groups.emplace_back();
      }
      groups[g].push_back(c);
    }
    std::vector<std::size_t> bound;
    for (std::size_t g = 0; g < groups.size(); ++g)
      for (int c : groups[g]) {
        order.push_back(c);
        bound.push_back(g + 1);
      }
    for (std::size_t k = order.size(); k-- > 0;) {
      if (chosen.size() + bound[k] <= best.size()) return;
      std::vector<int> next;
      for (std::size_t j = 0; j < k; ++j)
        if (!near(order[j], order[k], apart2)) next.push_back(order[j]);
      chosen.push_back(points[order[k]]);
      grow(next);
      chosen.pop_back();
    }
  };
  std::vector<int> all(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) all[i] = int(i);
  grow(all);
  return best;
}

class LandSlots : public testing::TestWithParam<std::string> {};

TEST_P(LandSlots, EachFrameMarksTheBuildingsItHolds) {
  Sim sim;
  Player player{sim};
  ASSERT_NE(player.StartLevel(GetParam()), nullptr);
  sim.TapScreen({960, 540}, 1);  // the hand-over starts the building manager
  sim.Frames(2);
  World& world = sim.GetWorld();
  BuildingManager* manager = BuildingManager::Instance();
  ASSERT_NE(manager, nullptr);
  std::vector<Enemy*> enemies;  // a rat walking by would refuse a placement for a moment
  world.FindAll(enemies);
  for (Enemy* enemy : enemies) enemy->Object().SetActive(false);
  sim.Frames(1);

  // The land building that needs least room: it sets how many an area can hold.
  const BuildingTypeSO* smallest = nullptr;
  float radius = std::numeric_limits<float>::max();
  for (const auto& type : BuildingTypeListSO::Load(world)->list) {
    if (!type || manager->IsWaterType(type.get())) continue;
    const auto& footprint = type->TemplateFootprint();
    if (footprint.radius && *footprint.radius < radius) {
      radius = *footprint.radius;
      smallest = type.get();
    }
  }
  ASSERT_NE(smallest, nullptr);
  // Its clearance reaches the next one's collider (touching counts; a hair more for rounding).
  const float apart = BuildingManager::clearanceRadiusFactor * radius + radius + 0.01f;

  std::vector<PlaceArea*> areas;
  world.FindAll(areas);
  ASSERT_FALSE(areas.empty());
  for (PlaceArea* area : areas) {
    SceneObject& object = area->Object();
    Collider* collider = object.GetComponent<Collider>();
    const SpriteRenderer* frame = Frame(object);
    ASSERT_TRUE(collider && frame) << object.Name() << ": a land area has a collider and a frame";
    const Vec2 offset = collider->offset;
    const Aabb now = collider->WorldShape().Bounds();
    const Vec2 at = frame->Object().Position().XY();
    // Land kept out of reach shows no frame (it would look buildable); once open, it does.
    const bool open = at.x >= now.min.x && at.x <= now.max.x && at.y >= now.min.y && at.y <= now.max.y;
    EXPECT_EQ(frame->Enabled(), open) << GetParam() << " " << object.Name() << " shows its frame only while open";
    collider->offset += at - (now.min + now.max) * 0.5f;  // open, under its frame
    sim.Frames(1);
    EXPECT_TRUE(frame->Enabled()) << GetParam() << " " << object.Name() << " shows its frame once open";

    const Aabb b = collider->WorldShape().Bounds();
    std::vector<Vec2> fits;
    for (float y = b.min.y + kStep / 2; y < b.max.y; y += kStep)
      for (float x = b.min.x + kStep / 2; x < b.max.x; x += kStep)
        if (collider->WorldShape().Contains({x, y}) && manager->CanSpawnBuilding(smallest, Vec3(x, y, 1)))
          fits.push_back({x, y});
    const std::vector<Vec2> most = MostApart(fits, apart);
    // A layout to mark, as far inside the frame as the count allows.
    std::vector<Vec2> shown = most;
    for (float inset : {0.35f, 0.25f, 0.15f}) {
      std::vector<Vec2> inner;
      for (Vec2 p : fits)
        if (p.x - b.min.x >= inset && b.max.x - p.x >= inset && p.y - b.min.y >= inset && b.max.y - p.y >= inset)
          inner.push_back(p);
      if (std::vector<Vec2> layout = MostApart(inner, apart); layout.size() == most.size()) {
        shown = layout;
        break;
      }
    }
    std::ostringstream layout;
    for (Vec2 p : shown) layout << " [" << p.x - object.Position().x << ", " << p.y - object.Position().y << "]";

    std::vector<SceneObject*> marks;
    Marks(object, marks);
    EXPECT_EQ(marks.size(), most.size())
        << GetParam() << " " << object.Name() << " holds " << most.size() << ", e.g. at" << layout.str();

    // The marks are places buildings stand together on; built there, the area takes no more.
    std::vector<SceneObject*> built;
    for (SceneObject* mark : marks) {
      const Vec2 p = mark->Position().XY();
      EXPECT_TRUE(collider->WorldShape().Contains(p) && manager->CanSpawnBuilding(smallest, Vec3(p, 1)))
          << GetParam() << " " << object.Name() << "/" << mark->Name() << " takes a building";
      built.push_back(world.Instantiate(smallest->buildingTemplate, Vec3(p, 1)));
      sim.Frames(1);
    }
    if (!marks.empty() && marks.size() == most.size()) {
      for (Vec2 p : fits) {
        EXPECT_FALSE(manager->CanSpawnBuilding(smallest, Vec3(p, 1)))
            << GetParam() << " " << object.Name() << " takes one more at " << p.x << ", " << p.y;
      }
    }
    for (SceneObject* b : built)
      if (b) world.Destroy(b);
    collider->offset = offset;
    sim.Frames(1);
  }
}

std::vector<std::string> LevelScenes() {
  return Player::JsonNames(std::filesystem::path(STORMWARD_ASSETS_DIR) / "scenes", "Level");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LandSlots, testing::ValuesIn(LevelScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sw
