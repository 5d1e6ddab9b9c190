// A small level for the level-controller tests: the managers a run has, one level controller with every
// field it reads set to stand-in objects, and a player card file with the deck.
//
//   Sim sim;
//   LevelScene level(sim, {.controller = "LevelTwoController", .scene = "LevelTwo", .enemies = 14});
//   level.HandOver();                      // a right click ends the introduction
//   level.Regulators(2);                   // two shown regulators
//   sim.Frames(1);
//   EXPECT_TRUE(level.Frame().isStarOne);
//
// Objects: "UI/Intro" (with the "TEXT" box), "UI/TextOne", "UI/Buttons" (the button panel, holding the
// skill buttons "Skill<i>" with their "Picture"), "UI/SkillInfo" + "UI/SkillInfoText", "UI/BuildingInfo" +
// "UI/BuildingInfoText", "UI/Success", "UI/Fail", "Builder", "Ghost", "Rain", spots "Spot<i>" (tagged
// "water", the second of level two "water2"), areas "CanPlace", "FirstWater", "SecondWater", "Water<i>",
// enemies "Enemy<i>" (bare, or copies of `enemyTemplate`) and regulators "Regulator<i>" (all hidden), "Base",
// and whatever `extraObjects` adds.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "game/cards/CardStorePref.h"
#include "game/language/DialogContent.h"
#include "game/levels/LevelFrame.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace sw {

struct LevelSceneOptions {
  std::string controller = "LevelTwoController";
  std::string scene = "LevelTwo";
  int enemies = 14;
  int spots = 2;
  int regulators = 3;
  int skillSlots = 3;
  bool baseHealth = true;
  // The player card file: (card id, state number), in file order.
  std::vector<std::pair<int, int>> cards = {};
  std::vector<Vec2> spotAt = {};  // spot positions; by default (3 i, 4)
  // The enemies as copies of this template (each still "Enemy<i>", hidden) instead of bare objects, and
  // further objects of the scene (a JSON list's contents, after the others).
  std::string enemyTemplate = {};
  std::string extraObjects = {};
};

class LevelScene {
 public:
  explicit LevelScene(Sim& sim, LevelSceneOptions options = {}) : sim_(sim), options_(std::move(options)) {
    for (const char* name : {"managers/AudioManager", "managers/SaveManager", "managers/CursorManager",
                             "managers/DialogManager", "managers/CardStorePref", "managers/TransManager"}) {
      SceneObject* manager = sim->Instantiate(sim->GetAssets().LoadTemplate(name));
      if (!manager) ADD_FAILURE() << "no template " << name;
      if (manager) sim->KeepAcrossLoads(manager);
    }
    SaveManager::Instance()->Init();
    WriteDeck();
    EXPECT_TRUE(sim.LoadJson(SceneJson(), options_.scene));
    frame_ = Ref<LevelFrame>(FindFrame());
    if (frame_) {
      auto intro = std::make_shared<DialogContent>();
      intro->name = "TestIntro";
      intro->CNdialogList = {"一", "二", "三"};
      intro->ENdialogList = {"One", "Two", "Three"};
      frame_->IntroDialog = intro;
    }
    sim.Frames(1);
  }

  LevelFrame& Frame() { return *frame_; }
  SceneObject* Object(const std::string& path) { return sim_.Find(path); }
  // Whether the object at `path` is shown (the lookup sees hidden objects too, through their root).
  bool Shown(const std::string& path) {
    SceneObject* o = World::FindPath(path, {&sim_->SceneRoots()}, false);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o && o->ActiveInHierarchy();
  }
  SceneObject* Hidden(const std::string& path) { return World::FindPath(path, {&sim_->SceneRoots()}, false); }

  // A right click: the introduction ends.
  void HandOver() { sim_.TapScreen({960, 540}, 1); }
  // Shows the first `count` regulator stand-ins and hides the others.
  void Regulators(int count) {
    for (int i = 0; i < options_.regulators; ++i)
      Hidden("Regulator" + std::to_string(i))->SetActive(i < count);
  }
  // Runs frames until the level time passes `seconds` (the introduction must be over).
  void RunUntil(float seconds) {
    for (int f = 0; f < 60 * 600 && frame_->timer <= seconds; ++f) sim_.Frames(1);
  }

 private:
  LevelFrame* FindFrame() {
    for (SceneObject* root : sim_->SceneRoots())
      if (root->Name() == "Level")
        if (auto* f = root->GetComponent<LevelFrame>()) return f;
    ADD_FAILURE() << "no level controller";
    return nullptr;
  }

  // The deck as the player card file has it, and as the store's tables hold it after loading, so the
  // tests read the same deck whether the store's loader reads the file or not.
  void WriteDeck() {
    std::ofstream file(PlayerCardFile::Path());
    CardStorePref* store = CardStorePref::Instance();
    for (auto [id, state] : options_.cards) {
      file << "card," << id << ",1," << state << "\n";
      store->loadPlayerCards.emplace_back(id, 1);
      store->stateCard[id] = CardState(state);
      if (id >= 1 && id <= 12 && !store->FindCard(id)) {
        char picture[16];
        std::snprintf(picture, sizeof picture, "cards/card%02d", id);
        store->CardLibrary[id] = std::make_shared<Card>(id, 1, CardState(state), "Card " + std::to_string(id),
                                                        "Skill", "Effect " + std::to_string(id), picture);
      }
    }
  }

  static std::string List(const std::string& prefix, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? ", \"" : "\"") + prefix + std::to_string(i) + "\"";
    return out + "]";
  }
  static std::string Box(const std::string& name, Vec2 at, float offsetY) {
    return R"({"name": ")" + name + R"(", "tag": "PLACE", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) +
           R"(], "components": [{"type": "BoxCollider", "size": [1, 1], "offset": [0, )" +
           std::to_string(offsetY) + "]}]}";
  }

  std::string SceneJson() {
    const std::string& c = options_.controller;
    std::string skills = "[", buttons;
    for (int i = 0; i < options_.skillSlots; ++i) {
      std::string n = std::to_string(i);
      skills += (i ? ", " : "") + std::string("\"UI/Buttons/Skill") + n + "/Picture\"";
      buttons +=
          (i ? "," : "") + std::string(R"({"name": "Skill)") + n +
          R"(", "rect": {"anchor": [0, 0], "position": [)" + std::to_string(100 + 200 * i) +
          R"(, 100], "size": [160, 160]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ReadId"}],
          "children": [{"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [120, 120]},
                        "components": [{"type": "Picture", "sprite": "cards/back"}]}]})";
    }
    skills += "]";

    std::string fields = R"("skills": )" + skills + R"(,
        "descriptionPanel": ["UI/SkillInfo", "UI/SkillInfoText"],
        "buildingDspPanel": ["UI/BuildingInfo", "UI/BuildingInfoText"],
        "IntroPanel": "UI/Intro", "textOne": "UI/TextOne", "buttonPanel": ["UI/Buttons"],
        "rainEffect": "Rain", "pollutedWater": )" +
                         List("Spot", options_.spots) + R"(, "BuildingManager": "Builder", "Ghost": "Ghost",
        "Mouse": )" + List("Enemy", options_.enemies) +
                         R"(, "successpanel": "UI/Success")";
    if (c == "LevelOneController")
      fields += R"(, "canPlace": "CanPlace")";
    else if (c == "LevelTwoController")
      fields += R"(, "FirstWater": "FirstWater", "SecondWater": "SecondWater")";
    else
      fields += R"(, "Water": )" + List("Water", options_.spots) + R"(, "failPanel": "UI/Fail")";

    std::string objects =
        R"({"name": "Level", "components": [{"type": ")" + c + R"(", )" + fields + R"(}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Intro", "active": false, "rect": {"anchor": [0.5, 0.5], "size": [800, 300]}, "components": [{"type": "Image"}],
         "children": [{"name": "Text", "tag": "TEXT", "rect": {"anchor": [0.5, 0.5], "size": [760, 260]},
                       "components": [{"type": "RichLabel", "text": ""}, {"type": "Typewriter"}]}]},
        {"name": "TextOne", "rect": {"anchor": [0.5, 1], "position": [0, -60], "size": [600, 60]}, "components": [{"type": "Label", "text": "Go"}]},
        {"name": "Buttons", "rect": {"anchor": [0, 0], "size": [800, 200]}, "children": [)" +
        buttons + R"(]},
        {"name": "SkillInfo", "rect": {"anchor": [0.5, 0.5], "size": [400, 200]}, "components": [{"type": "Image"}]},
        {"name": "SkillInfoText", "rect": {"anchor": [0.5, 0.5], "size": [380, 180]}, "components": [{"type": "RichLabel", "text": "?"}]},
        {"name": "BuildingInfo", "rect": {"anchor": [0.5, 0.5], "size": [400, 200]}, "components": [{"type": "Image"}]},
        {"name": "BuildingInfoText", "rect": {"anchor": [0.5, 0.5], "size": [380, 180]}, "components": [{"type": "RichLabel", "text": "?"}]},
        {"name": "Success", "rect": {"anchor": [0.5, 0.5], "size": [400, 200]}, "components": [{"type": "Image"}]},
        {"name": "Fail", "active": false, "rect": {"anchor": [0.5, 0.5], "size": [400, 200]}, "components": [{"type": "Image"}]}]},
      {"name": "Builder"}, {"name": "Ghost"}, {"name": "Rain"},
      {"name": "Resources", "components": [{"type": "ResourceManager"}]},
      {"name": "Base", "tag": "base", "position": [8, 0], "components": [)" +
        std::string(options_.baseHealth ? R"({"type": "HealthSystem", "healthAmountMax": 100})" : "") + "]}";
    for (int i = 0; i < options_.spots; ++i) {
      Vec2 at = i < int(options_.spotAt.size()) ? options_.spotAt[i] : Vec2{3.0f * i, 4};
      const char* tag = (c == "LevelTwoController" && i == 1) ? "water2" : "water";
      objects += R"(, {"name": "Spot)" + std::to_string(i) + R"(", "tag": ")" + tag + R"(", "position": [)" +
                 std::to_string(at.x) + ", " + std::to_string(at.y) + "]}";
      objects += ", " + Box("Water" + std::to_string(i), at, 0.25f);
    }
    objects += ", " + Box("CanPlace", {-6, -3}, 0) + ", " + Box("FirstWater", {-6, 0}, 0) + ", " +
               Box("SecondWater", {-6, 3}, 0);
    for (int i = 0; i < options_.enemies; ++i)
      objects +=
          R"(, {"name": "Enemy)" + std::to_string(i) + R"(", "tag": "Enemy", "active": false)" +
          (options_.enemyTemplate.empty() ? "" : R"(, "template": ")" + options_.enemyTemplate + "\"") + "}";
    for (int i = 0; i < options_.regulators; ++i)
      objects +=
          R"(, {"name": "Regulator)" + std::to_string(i) + R"(", "tag": "Regulator", "active": false})";
    if (!options_.extraObjects.empty()) objects += ", " + options_.extraObjects;
    return R"({"objects": [)" + objects + "]}";
  }

  Sim& sim_;
  LevelSceneOptions options_;
  Ref<LevelFrame> frame_;
};

}  // namespace sw
