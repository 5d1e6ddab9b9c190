// A small level for the economy tests: the managers a run has (audio, save, cursor), a resource manager
// with its Power label, a building manager with the placement ghost, a land area around the origin and
// a lake to its right, all built from the shipped data and templates.
//
//   Sim sim;
//   EconomyScene level(sim);             // loaded, one frame run
//   level.Choose("SolarStation");        // as the building button does
//   sim.TapWorld({0, 0});
//   EXPECT_EQ(level.Power(), 20);
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/ui/Label.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/ResourceManager.h"
#include "game/building/ResourceTypeListSO.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace sw {

struct EconomyOptions {
  std::string sceneName = "LevelOne";
  // Extra objects of the level, as JSON object texts.
  std::vector<std::string> objects;
  // Progress stored before the level loads (the save system reloads it when it prices and pays).
  bool buffOne = false, buffThree = false, buffFive = false, buffSix = false;
};

class EconomyScene {
 public:
  static constexpr const char* kLand =
      R"({"name": "Land", "tag": "PLACE", "components": [{"type": "BoxCollider", "size": [8, 4]}, {"type": "PlaceArea"}]})";
  static constexpr const char* kLake =
      R"({"name": "Lake", "tag": "water", "position": [7, 0], "components": [{"type": "CircleCollider", "radius": 1.5}, {"type": "WaterArea"}]})";

  explicit EconomyScene(Sim& sim, EconomyOptions options = {}) : sim_(sim) {
    for (const char* name : {"managers/AudioManager", "managers/SaveManager", "managers/CursorManager"}) {
      SceneObject* manager = sim->Instantiate(sim->GetAssets().LoadTemplate(name));
      if (!manager) ADD_FAILURE() << "no template " << name;
      if (manager) sim->KeepAcrossLoads(manager);
    }
    SaveManager* save = SaveManager::Instance();
    save->Init();
    save->isBuffOne = options.buffOne;
    save->isBuffThree = options.buffThree;
    save->isBuffFive = options.buffFive;
    save->isBuffSix = options.buffSix;
    save->SaveLevel();

    std::string objects = R"({"name": "Resources", "components": [{"type": "ResourceManager"}]},
      {"name": "Builder", "components": [{"type": "BuildingManager"}]},
      {"template": "buildings/BuildingGhost"},
      {"name": "HUD", "components": [{"type": "Canvas"}, {"type": "ResourceUI"}], "children": [
        {"name": "Power", "tag": "POWER", "rect": {"anchor": [0, 1], "position": [100, -60], "size": [200, 80]},
         "components": [{"type": "RichLabel", "text": "?"}]}]},)";
    objects += kLand;
    objects += ",";
    objects += kLake;
    for (const std::string& o : options.objects) objects += "," + o;
    EXPECT_TRUE(sim.LoadJson(R"({"objects": [)" + objects + "]}", options.sceneName));
    sim.Frames(1);
    for (const LogEntry& e : sim.Log().Entries())
      EXPECT_NE(e.level, LogLevel::Error) << "the level loads cleanly: " << e.message;
  }

  ResourceManager& Resources() { return *ResourceManager::Instance(); }
  BuildingManager& Builder() { return *BuildingManager::Instance(); }
  const ResourceTypeSO* Kind(const std::string& name) {
    for (auto& kind : ResourceTypeListSO::Load(sim_.GetWorld())->list)
      if (kind->name == name) return kind.get();
    ADD_FAILURE() << "no resource kind " << name;
    return nullptr;
  }
  int Power() { return Resources().GetResourceAmount(Kind("Power")); }
  void SetPower(int amount) { Resources().resourceAmountDictionary.at(Kind("Power")) = amount; }
  BuildingTypeSO* Type(const std::string& name) {
    for (auto& type : BuildingTypeListSO::Load(sim_.GetWorld())->list)
      if (type->nameString == name) return type.get();
    ADD_FAILURE() << "no building type " << name;
    return nullptr;
  }
  void Choose(const std::string& name) { Builder().SetActiveBuildingType(Type(name)); }
  // The placed buildings of one template name, in creation order.
  std::vector<SceneObject*> Placed(const std::string& name) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : sim_->SceneRoots())
      if (root->Name() == name && !root->IsDestroyed()) out.push_back(root);
    return out;
  }
  std::string PowerLabel() {
    SceneObject* o = sim_.Find("HUD/Power");
    Label* label = o ? o->GetComponent<Label>() : nullptr;
    return label ? label->text : "<no label>";
  }

 private:
  Sim& sim_;
};

}  // namespace sw
