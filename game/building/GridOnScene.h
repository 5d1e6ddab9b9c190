// GridOnScene: a development aid for laying out building spots. When it starts it builds an 11 × 5 grid
// of 1.4-unit cells at its own position, labels every cell with its value ("World_Text" objects at the
// scene's root, visible in the game) and outlines the cells with debug lines for 100 seconds (seen only
// in the development overlay). It keeps nothing: the labels stay until the scene is unloaded.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace sw {

class WorldText;

class GridOnScene : public Component {
 public:
  static constexpr int gridWidth = 11;
  static constexpr int gridHeight = 5;
  static constexpr float gridCellSize = 1.4f;

  void OnStart() override;

  // A new object "World_Text" under `parent` (none: the scene's root) at `localPosition`, carrying a
  // world text; white when no colour is given. Null without a world.
  static WorldText* CreateWorldText(const std::string& text, SceneObject* parent, Vec3 localPosition,
                                    int fontSize, std::optional<Color> color, TextAnchor textAnchor,
                                    TextAlign textAlignment);
  static WorldText* CreateWorldText(SceneObject* parent, const std::string& text, Vec3 localPosition,
                                    int fontSize, Color color, TextAnchor textAnchor,
                                    TextAlign textAlignment);
};

}  // namespace sw
