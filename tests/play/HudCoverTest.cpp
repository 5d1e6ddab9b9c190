// The HUD hides nothing a player has to see or tap: in every level, once the introduction has handed
// over, no shown control of a canvas (a picture, a text, anything that takes the pointer, or the touch
// area of a control) lies over a land or water area, a polluted spot or its spill, a road piece or a
// point of an enemy path, all mapped to the screen by the main camera; and so at every screen shape,
// 4:3 to 21:9, where the camera shows at least the 16:9 view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "game/building/PlaceArea.h"
#include "game/building/WaterArea.h"
#include "game/enemies/PathCreator.h"
#include "game/enemies/RoadRenderer.h"
#include "game/levels/FirstLevelGuide.h"
#include "game/levels/LevelFrame.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

struct Item {
  std::string name;
  Rect rect;  // screen pixels, y down
};

std::string PathOf(const SceneObject& object) {
  return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A world box (centre and half size) on the screen.
Rect OnScreen(Vec2 min, Vec2 max) {
  const Camera* camera = Camera::Main();
  const Vec3 a = camera->WorldToScreenPoint({min.x, max.y, 0});
  const Vec3 b = camera->WorldToScreenPoint({max.x, min.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Visible(const Rect& r) {
  return Overlap(r, {0, 0, Screen::LogicalWidth(), Screen::LogicalHeight()});
}

// What a sprite covers (its drawn size, scaled; rotation ignored: the box around its longer side).
void SpriteBox(const SceneObject& object, const SpriteRenderer& sprite, Vec2& min, Vec2& max) {
  const Vec2 scale = object.LossyScale();
  const Vec2 half{std::abs(sprite.size.x * scale.x) / 2, std::abs(sprite.size.y * scale.y) / 2};
  const Vec2 c = object.Position().XY();
  if (object.Rotation() != 0) {
    const float r = std::max(half.x, half.y);
    min = {c.x - r, c.y - r};
    max = {c.x + r, c.y + r};
  } else {
    min = c - half;
    max = c + half;
  }
}

// The sprites shown on `object` and below it (a spot's spill, an area's ground).
void AddSprites(const SceneObject& object, const std::string& what, std::vector<Item>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (const SpriteRenderer* sprite : object.GetComponents<SpriteRenderer>()) {
    if (!sprite->IsActiveAndEnabled() || sprite->color.a <= 0) continue;
    Vec2 min, max;
    SpriteBox(object, *sprite, min, max);
    out.push_back({what + " " + PathOf(object), OnScreen(min, max)});
  }
  for (const SceneObject* child : object.Children()) AddSprites(*child, what, out);
}

// A land or water area: its collider, and its own pictures (where a lowered one comes back to).
void AddArea(const Component& area, std::vector<Item>& out) {
  const SceneObject& object = area.Object();
  if (!object.ActiveInHierarchy()) return;
  std::vector<Item> parts;
  if (const Collider* collider = object.GetComponent<Collider>()) {
    const Aabb b = collider->WorldShape().Bounds();
    parts.push_back({"", OnScreen(b.min, b.max)});
  }
  AddSprites(object, "", parts);
  for (const Item& part : parts) out.push_back({"area " + PathOf(object), part.rect});
}

template <class T>
void AddControls(World& world, std::vector<Item>& out) {
  std::vector<T*> graphics;
  world.FindAll(graphics);
  for (const T* g : graphics) {
    const SceneObject& object = g->Object();
    if (!g->IsActiveAndEnabled() || !object.GetComponentInParent<Canvas>()) continue;
    if (object.GetComponentInParent<FirstLevelGuide>()) continue;  // points at the field on purpose, for a moment
    if (!g->raycastTarget && g->DrawnColor().a <= 0) continue;
    out.push_back({PathOf(object), UiRect::ScreenRectOf(object)});
  }
}

// What a control's touch area reaches beyond its picture takes taps from the field as well.
void AddTouchAreas(World& world, std::vector<Item>& out) {
  std::vector<Selectable*> selectables;
  world.FindAll(selectables);
  for (const Selectable* s : selectables) {
    const SceneObject& object = s->Object();
    if (!s->IsActiveAndEnabled() || !object.GetComponentInParent<Canvas>()) continue;
    out.push_back({PathOf(object) + " (touch area)", UiRect::ToScreen(s->TouchArea(UiRect::CanvasRectOf(object)))});
  }
}

struct ScreenSize {
  int width, height;
};

class HudCover : public testing::TestWithParam<std::tuple<std::string, ScreenSize>> {};

TEST_P(HudCover, NoControlLiesOverASpotARoadOrAPath) {
  const auto& [scene, size] = GetParam();
  Sim sim;
  sim.SetScreenSize(size.width, size.height);
  Player player{sim};
  LevelFrame* level = player.StartLevel(scene);
  ASSERT_NE(level, nullptr);
  sim.TapScreen({Screen::LogicalWidth() / 2, Screen::LogicalHeight() / 2}, 1);  // a right click ends the introduction
  sim.Frames(10);
  ASSERT_TRUE(player.Shown("HUD/TextOne")) << "the hint strip shows after the hand-over";
  World& world = sim.GetWorld();
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  // The whole 16:9 playfield is in view.
  EXPECT_GE(camera->HalfWidth(), camera->size * 16 / 9 - 1e-3f);
  EXPECT_GE(camera->HalfHeight(), camera->size - 1e-3f);

  std::vector<Item> controls;
  AddControls<Image>(world, controls);
  AddControls<Picture>(world, controls);
  AddControls<Label>(world, controls);
  AddControls<RichLabel>(world, controls);
  AddTouchAreas(world, controls);

  std::vector<Item> field;
  std::vector<PlaceArea*> land;
  world.FindAll(land);
  for (const PlaceArea* area : land) AddArea(*area, field);
  std::vector<WaterArea*> water;
  world.FindAll(water);
  for (const WaterArea* area : water) AddArea(*area, field);
  for (const auto& spot : level->pollutedWater)
    if (spot) AddSprites(*spot, "polluted spot", field);
  std::vector<RoadRenderer*> roads;
  world.FindAll(roads);
  for (const RoadRenderer* road : roads)
    for (const auto& piece : road->Pieces())
      if (piece) AddSprites(*piece, "road piece", field);
  std::vector<PathCreator*> paths;
  world.FindAll(paths);
  for (const PathCreator* path : paths) {
    const SceneObject& object = path->Object();
    for (Vec2 p : path->pathBase.CalculateEvenlySpacedPoints(0.25f)) {
      const Vec2 w = (object.Position().XY() + p);
      field.push_back({"path " + object.Name(), OnScreen(w, w)});
    }
  }
  ASSERT_FALSE(controls.empty());
  ASSERT_GT(field.size(), 20u) << "areas, spots, road and path were found";

  // Things off the screen (an area lowered out of reach) are left out; each pair is named once.
  std::set<std::string> covered;
  for (const Item& control : controls)
    for (const Item& thing : field)
      if (Visible(thing.rect) && Overlap(control.rect, thing.rect))
        covered.insert(control.name + " covers " + thing.name);
  std::ostringstream list;
  for (const std::string& line : covered) list << "\n  " << line;
  EXPECT_TRUE(covered.empty()) << scene << " at " << size.width << " x " << size.height << ":" << list.str();
}

std::vector<std::string> LevelScenes() {
  std::vector<std::string> names;
  for (const std::string& name : Player::JsonNames(std::filesystem::path(STORMWARD_ASSETS_DIR) / "scenes", "Level"))
    names.push_back(name);
  return names;
}

// 4:3 tablet, 16:9, 20:9 and 21:9 phones.
const ScreenSize kSizes[] = {{2048, 1536}, {1920, 1080}, {2400, 1080}, {2520, 1080}};

INSTANTIATE_TEST_SUITE_P(EveryLevel, HudCover, testing::Combine(testing::ValuesIn(LevelScenes()), testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                           const ScreenSize& size = std::get<1>(info.param);
                           return std::get<0>(info.param) + "_" + std::to_string(size.width) + "x" +
                                  std::to_string(size.height);
                         });

}  // namespace
}  // namespace sw
