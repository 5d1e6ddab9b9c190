// Builds objects from the scene/template object form (see docs/ARCHITECTURE.md):
//
//   { "name": "Base", "tag": "base", "active": true, "position": [8, -1, 1], "rotation": 0, "scale": [1, 1],
//     "template": "enemies/Rat",            // start from a copy of a template, then apply what follows
//     "with": { "controller": "LevelTwoController" },  // fills "${controller}" in the template's texts
//     "components": [ { "type": "HealthSystem", "healthAmountMax": 100, "enabled": true } ],
//     "rect": { ... },                      // shorthand keys stand for a component (see RegisterShorthand)
//     "children": [ ... ] }
//
// A template placed in a scene resolves its paths when the scene is complete, so it may refer to the
// scene's objects; one copied at run time (Instantiate) only to its own and to the kept ones.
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
  // With `enclosing`, the copy's paths resolve when the enclosing file's do; without, at once.
  SceneObject* BuildTemplateTree(const Template& t, SceneObject* parent, LoadContext* enclosing = nullptr,
                                 const Json* with = nullptr);
  void ApplyComponent(SceneObject* o, const ComponentType& type, const Json& desc, LoadContext& ctx,
                      bool fromTemplate);
  void FreeAll();

  World& world_;
  std::vector<ObjectId> madeRoots_;  // everything made hangs below one of these
};

}  // namespace sw
