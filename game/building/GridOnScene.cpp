/*
 * Builds a temporary GridXY at start and turns its data into world texts and timed debug lines;
 * nothing here refers to the grid afterwards. Both CreateWorldText overloads are static, and the
 * one taking an optional colour only fills in the default and hands over to the other.
 */
#include "game/building/GridOnScene.h"

#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/WorldText.h"
#include "game/building/GridXY.h"

namespace sw {

void GridOnScene::OnStart() {
  // The object's position is used as an origin in cell units, so an object at x = 2 puts the
  // grid's left edge at 2 × 1.4 = 2.8.
  GridXY grid(gridWidth, gridHeight, gridCellSize, Object().Position());
  for (const GridXY::Label& label : grid.Labels())
    CreateWorldText(label.text, nullptr, label.position, GridXY::labelFontSize, GridXY::labelColor,
                    TextAnchor::MiddleCenter, TextAlign::Left);
  for (const GridXY::Line& line : grid.DebugLines())
    DebugDraw::Line(line.from, line.to, GridXY::lineColor, GridXY::lineSeconds);
}

WorldText* GridOnScene::CreateWorldText(const std::string& text, SceneObject* parent, Vec3 localPosition,
                                        int fontSize, std::optional<Color> color, TextAnchor textAnchor,
                                        TextAlign textAlignment) {
  // The parent goes first here to pick the other overload; with the text first this would call
  // itself without end.
  return CreateWorldText(parent, text, localPosition, fontSize, color.value_or(Color::White()), textAnchor,
                         textAlignment);
}

WorldText* GridOnScene::CreateWorldText(SceneObject* parent, const std::string& text, Vec3 localPosition,
                                        int fontSize, Color color, TextAnchor textAnchor,
                                        TextAlign textAlignment) {
  World* world = World::Current();
  if (!world) return nullptr;
  SceneObject* object = world->CreateObject("World_Text", parent);
  // The position is relative to the parent, so a caller holding a world position, as OnStart does,
  // passes no parent.
  object->SetLocalPosition(localPosition);
  WorldText* worldText = object->AddComponent<WorldText>();
  worldText->text = text;
  worldText->fontSize = fontSize;
  worldText->color = color;
  worldText->anchor = textAnchor;
  worldText->alignment = textAlignment;
  return worldText;
}

SW_COMPONENT(GridOnScene)

}  // namespace sw
