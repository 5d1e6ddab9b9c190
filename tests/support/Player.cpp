/*
 * Drives a Sim the way a person would: it finds objects by path, clicks and taps, lets frames run
 * and judges the outcome by what the scene then shows. PlayPlan ties the helpers together: for
 * each step it waits for Power and builds, and after the last building it runs on until the level
 * is won, lost or out of time. It needs a level to be loaded already.
 */
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/BuildingTypeSO.h"
#include "game/levels/LevelFrame.h"
#include "game/levels/ReleaseSchedule.h"

namespace sw {

// The frame comes before the check, so one passes even when the scene is already there. The name
// alone is not enough: a transition still running counts as not arrived.
bool Player::ArriveAt(const std::string& scene, float seconds) {
  for (float t = 0; t < seconds; t += Sim::kFrameStep) {
    sim_.Frames(1);
    if (sim_->ActiveSceneName() == scene && !sim_->Transition().Busy()) return true;
  }
  return false;
}

// The target is looked for before each click, so nothing is clicked when it already shows; the
// look at the end covers the final click.
bool Player::ClickThroughDialog(const std::string& box, const std::string& until, int most) {
  for (int i = 0; i < most && !Shown(until); ++i) {
    if (!sim_.Click(box)) return false;
    sim_.Frames(3);
  }
  return Shown(until);
}

// Inactive and destroyed children do not count; -1 tells a missing path from an empty parent's 0.
int Player::Children(const std::string& path) {
  SceneObject* o = sim_.Find(path);
  if (!o) return -1;
  int n = 0;
  for (SceneObject* child : o->Children()) n += child->ActiveSelf() && !child->IsDestroyed();
  return n;
}

int Player::Placed(const std::string& objectName) {
  int n = 0;
  for (SceneObject* root : sim_->SceneRoots()) n += root->Name() == objectName && !root->IsDestroyed();
  return n;
}

// Success is judged by counting the roots of that name before and after, so two new ones at once
// would be a failure too.
bool Player::Build(const std::string& button, const std::string& objectName, Vec2 at) {
  const int before = Placed(objectName);
  // An enemy passing over the spot blocks it for a moment: the player taps again.
  for (int attempt = 0; attempt < 10 && Placed(objectName) == before; ++attempt) {
    if (attempt > 0) sim_.Seconds(0.5f);
    if (!sim_.Click("BuildBar/" + button)) return false;
    sim_.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(at, 0)).XY());
    sim_.Frames(1);
    sim_.TapWorld(at);
  }
  return Placed(objectName) == before + 1;
}

// Without a label this gives -1, which falls short of even a free building, so WaitForPower keeps
// waiting instead of going ahead.
int Player::PowerShown() {
  SceneObject* o = sim_->FindWithTag("POWER");
  Label* label = o ? o->GetComponent<Label>() : nullptr;
  return label ? std::atoi(label->text.c_str()) : -1;
}

// A win ends the wait early and can leave the result false, which is why PlayPlan asks Won() again
// after a false.
bool Player::WaitForPower(int amount, float most) {
  for (float waited = 0; waited < most && PowerShown() < amount && !Won(); waited += 0.25f)
    sim_.Seconds(0.25f);
  return PowerShown() >= amount;
}

bool Player::SetSpeed(const std::string& speedButton) {
  return sim_.Click("PauseCanvas/PauseButton") && sim_.Click("PauseCanvas/PausePanel/Box/" + speedButton) &&
         sim_.Click("PauseCanvas/PausePanel/Box/Continue");
}

LevelFrame* Player::StartLevel(const std::string& scene) {
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_TRUE(sim_.Boot());
  EXPECT_TRUE(sim_.Load(scene));
  sim_.Frames(2);
  LevelFrame* level = FindLevelFrame(sim_.GetWorld());
  EXPECT_NE(level, nullptr) << scene << " has a level controller";
  return level;
}

std::filesystem::path Player::PlanFolder() {
  return std::filesystem::path(STORMWARD_ASSETS_DIR).parent_path() / "tests" / "play" / "plans";
}

std::vector<std::string> Player::JsonNames(const std::filesystem::path& folder, std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".json" && name.starts_with(prefix)) names.push_back(name);
  }
  // The directory iterator gives no fixed order, so the names are sorted to keep runs alike.
  std::sort(names.begin(), names.end());
  return names;
}

Json Player::ReadPlan(const std::string& level) {
  const auto file = PlanFolder() / (level + ".json");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return Assets::ParseJson(text.str(), file.string());
}

bool Player::PlayPlan(const Json& plan, std::string& problem, const std::function<void()>& built) {
  LevelFrame* level = FindLevelFrame(sim_.GetWorld());
  if (!level) {
    problem = "no level controller";
    return false;
  }
  int step = 0;
  for (const Json& s : plan["steps"]) {
    if (Won()) break;  // the rest of the plan was not needed
    const std::string type = s["type"].get<std::string>();
    const BuildingTypeSO* building = nullptr;
    for (auto& t : BuildingTypeListSO::Load(sim_.GetWorld())->list)
      if (t->nameString == type) building = t.get();
    if (!building) {
      problem = "step " + std::to_string(step) + ": no building type " + type;
      return false;
    }
    const int cost = building->constructResourceArray.amonut;
    if (!WaitForPower(cost, 90)) {
      if (Won()) break;
      problem = "step " + std::to_string(step) + ": Power " + std::to_string(PowerShown()) + " of " +
                std::to_string(cost) + " for " + type + " after 90 s (level time " +
                std::to_string(level->timer) + ")";
      return false;
    }
    if (Lost()) {
      problem = "step " + std::to_string(step) + ": lost at level time " + std::to_string(level->timer);
      return false;
    }
    const Vec2 at{s["at"][0].get<float>(), s["at"][1].get<float>()};
    if (!Build(s["button"].get<std::string>(), type, at)) {
      problem = "step " + std::to_string(step) + ": " + s.dump() + " could not be built there (Power " +
                std::to_string(PowerShown()) + "; near it:";
      for (Collider* c : sim_->Get<Physics>().OverlapCircleAll(at, 2.5f)) problem += " " + c->Object().Path();
      problem += ")";
      return false;
    }
    ++step;
  }
  if (built) built();
  // The deadline is in level time: a last building at 200 with winWithin 150 gives 350. The cap of
  // 36000 frames ends the loop even if the level's timer stands still.
  const float until = level->timer + plan["winWithin"].get<float>();
  for (int frame = 0; frame < 60 * 600 && level->timer < until && !Won() && !Lost(); ++frame) sim_.Frames(1);
  if (Won()) return true;
  problem = std::string(Lost() ? "lost" : "not won") + " at level time " + std::to_string(level->timer);
  return false;
}

}  // namespace sw
