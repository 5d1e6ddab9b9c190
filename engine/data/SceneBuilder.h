// Builds objects from the scene/template object form (see docs/ARCHITECTURE.md):
//
//   { "name": "Base", "tag": "base", "active": true, "position": [8, -1, 1], "rotation": 0, "scale": [1, 1],
//     "template": "enemies/Rat",            // start from a copy of a template, then apply what follows
//     "components": [ { "type": "HealthSystem", "healthAmountMax": 100, "enabled": true } ],
//     "rect": { ... },                      // shorthand keys stand for a component (see RegisterShorthand)
//     "children": [ ... ] }
//
// Built objects are dormant: they exist and hold their data, but no hook has run and no query finds
// them until the world awakens them. A failure frees everything the build made and throws LoadError.
#pragma once
#include <string>
#include <vector>

#include "engine/data/Assets.h"

namespace sw {

class SceneBuilder {
 public:
  static std::vector<SceneObject*> BuildScene(World& world, const Json& scene, const std::string& file);
  // A dormant copy of `t` under `parent`; null (and a logged error) when the template is faulty.
  static SceneObject* BuildTemplate(World& world, const Template& t, SceneObject* parent);
  // An object-level key that stands for a component: "rect": {...} is {"type": "UiRect", ...}.
  static void RegisterShorthand(std::string key, std::string componentType);

 private:
  explicit SceneBuilder(World& world) : world_(world) {}
  SceneObject* BuildObject(const Json& desc, SceneObject* parent, LoadContext& ctx);
  SceneObject* BuildTemplateTree(const Template& t, SceneObject* parent);
  void ApplyComponent(SceneObject* o, const ComponentType& type, const Json& desc, LoadContext& ctx,
                      bool fromTemplate);
  void FreeAll();

  World& world_;
  std::vector<ObjectId> madeRoots_;  // everything made hangs below one of these
};

}  // namespace sw
