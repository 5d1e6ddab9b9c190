// Readable and touchable on a phone: the 1080 reference rows are about 2.6 inches there, so a text under
// 30 reference pixels is under the least reading size and a control under 120 × 120 under the least
// thumb target. Every scene is loaded for real, in both languages, and looked at once settled: every
// Label and RichLabel, shown or not, asks for 30 or more, and every shown one is drawn at 30 or more
// after shrinking to fit and fits its rect; every Selectable's touch area is 120 × 120 or more, and for
// the shown ones a 120 × 120 square about the control's centre, as far as it is on the screen, lands on
// that control in the real hit test (no neighbour and nothing drawn over it takes the touch; a control a
// whole screen covers, as the pause panel covers the build bar, is left out). A level is looked at in
// its introduction, on the field, with its quest list open, paused, with a building's card open and at
// its end (won and lost); the map once its dialog is over; the title's settings page. Templates made at
// run time (a building card, a skill button) are loaded on a canvas of their own and held to the same
// sizes. A text marked `decorative` (only seen, not read) is left out. The card view is not held to it
// yet: a card's name, type and effect are drawn small on its face (see CardViewTest) and want a card
// read zoomed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/building/BuildingCard.h"
#include "game/building/ResourceManager.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelFrame.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

// The first few letters of a text, cut between two characters.
std::string Start(const std::string& text) {
  size_t end = std::min<size_t>(text.size(), 40);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return "\"" + text.substr(0, end) + "\"";
}

std::string PathOf(const SceneObject& object) {
  return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

void Walk(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (SceneObject* child : object.Children()) Walk(*child, out);
}

std::vector<SceneObject*> EveryObject(World& world) {
  std::vector<SceneObject*> all;
  for (SceneObject* root : world.SceneRoots()) Walk(*root, all);
  for (SceneObject* root : world.KeptRoots()) Walk(*root, all);
  return all;
}

// What is too small in the world as it stands (drawn once more into a picture of the reference size).
// With STORMWARD_READABLE_SHOTS=<folder>, each moment looked at is saved as <folder>/<shot>-<where>.png.
std::set<std::string> TooSmall(Sim& sim, const std::string& where, const std::string& shot = "") {
  SdlRenderBackend* screen = sim.DrawOffscreen();
  sim.Frames(1);
  if (const char* folder = std::getenv("STORMWARD_READABLE_SHOTS"); folder && screen && !shot.empty())
    screen->SavePng(std::string(folder) + "/" + shot + "-" + where + ".png", 960);
  World& world = sim.GetWorld();
  std::set<std::string> found;
  UiSystem* ui = world.TryGet<UiSystem>();
  for (SceneObject* object : EveryObject(world)) {
    if (!object->GetComponentInParent<Canvas>()) continue;
    const std::string name = where + " " + PathOf(*object);
    for (const Label* label : object->GetComponents<Label>()) {
      if (label->decorative) continue;
      if (label->fontSize < Label::kReadableSize)
        found.insert(name + ": font size " + std::to_string(label->fontSize));
      const bool shown = label->IsActiveAndEnabled() && !label->text.empty() && label->DrawnColor().a > 0;
      if (shown && label->DrawnFontSize() > 0 && label->DrawnFontSize() < Label::kReadableSize - 0.5f)
        found.insert(name + ": drawn at " + std::to_string(int(label->DrawnFontSize())) + " " +
                     Start(label->text));
      // A bigger text must still fit its place: one that runs out of its rect was not reworked.
      const TextureHandle t = label->Texture();
      const Rect box = UiRect::ScreenRectOf(*object);
      if (shown && t && !label->shrinkToFit &&
          (float(t.width) > box.w + 4 || (label->wrap && float(t.height) > box.h + label->fontSize * 0.5f)))
        found.insert(name + ": " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                     " runs out of " + std::to_string(int(box.w)) + " x " + std::to_string(int(box.h)) + " " +
                     Start(label->text));
    }
    const Selectable* selectable = object->GetComponent<Selectable>();
    if (!selectable) continue;
    const Rect rect = UiRect::CanvasRectOf(*object);
    const Rect touch = selectable->TouchArea(rect);
    if (touch.w < Selectable::kThumb || touch.h < Selectable::kThumb) {
      found.insert(name + ": touch area " + std::to_string(int(touch.w)) + " x " + std::to_string(int(touch.h)));
      continue;
    }
    if (!ui || !selectable->IsActiveAndEnabled()) continue;
    const Rect screen = UiRect::ToScreen(rect);
    const Vec2 centre{screen.x + screen.w / 2, screen.y + screen.h / 2};
    // One drawn over by another screen (the pause panel over the build bar) is not there to be touched;
    // a neighbour's touch area never takes a touch on a control's own rect.
    if (ui->HitTest(world, centre) != object) continue;
    int missed = 0;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) {
        const Vec2 p{centre.x + (i - 2) * 29.0f, centre.y + (j - 2) * 29.0f};
        if (p.x < 0 || p.y < 0 || p.x >= 1920 || p.y >= 1080) continue;
        if (ui->HitTest(world, p) != object) ++missed;
      }
    if (missed > 0) found.insert(name + ": " + std::to_string(missed) + " of 25 touches about it go elsewhere");
  }
  // Back to drawing nothing: a picture a frame is slow, and only this frame is looked at.
  world.Get<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>());
  return found;
}

std::string Listed(const std::set<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << "\n  " << line;
  return out.str();
}

struct Case {
  std::string scene;
  LanguageOption language;
};

class Readable : public testing::TestWithParam<Case> {};

TEST_P(Readable, EveryTextIsReadableAndEveryControlTouchable) {
  const Case& c = GetParam();
  const std::string shot = c.scene + (c.language == LanguageOption::Chinese ? "-zh" : "-en");
  Sim sim;
  Player player{sim};
  ASSERT_TRUE(sim.Boot());
  ASSERT_NE(LanguageManager::Instance(), nullptr);
  LanguageManager::Instance()->SwitchLanguage(c.language);
  if (c.scene.starts_with("Level")) {
    ASSERT_NE(player.StartLevel(c.scene), nullptr);
    LanguageManager::Instance()->SwitchLanguage(c.language);
    sim.Seconds(0.5f);
    std::set<std::string> found = TooSmall(sim, "introduction", shot);
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Seconds(0.5f);
    found.merge(TooSmall(sim, "field", shot));
    // The quest list opened over the field, then the pause panel.
    EXPECT_TRUE(sim.Click("HUD/QuestsButton"));
    sim.Frames(2);
    EXPECT_TRUE(player.Shown("HUD/Quests/Item2"));
    found.merge(TooSmall(sim, "quests", shot));
    EXPECT_TRUE(sim.Click("HUD/Quests"));
    sim.Frames(2);
    EXPECT_FALSE(player.Shown("HUD/Quests")) << "a tap on the open list folds it";
    EXPECT_TRUE(sim.Click("PauseCanvas/PauseButton"));
    sim.Frames(2);
    found.merge(TooSmall(sim, "paused", shot));
    EXPECT_TRUE(found.empty()) << c.scene << Listed(found);
    return;
  }
  ASSERT_TRUE(sim.Load(c.scene));
  sim.Seconds(3);  // dialogs type their first line
  std::set<std::string> found = TooSmall(sim, "shown", shot);
  if (c.scene == "OpenScene") {  // the map itself, once its opening dialog is over
    for (int i = 0; i < 16 && !player.Shown("MapCanvas/Map/One/Icon"); ++i) sim.TapScreen({960, 400});
    sim.Frames(3);
    EXPECT_TRUE(player.Shown("MapCanvas/Map/One/Icon")) << "the map's opening dialog is over";
    found.merge(TooSmall(sim, "map", shot));
  }
  if (c.scene == "TitleScene") {  // its settings page
    EXPECT_TRUE(sim.Click("TitleCanvas/MainMenu/SettingsButton"));
    sim.Seconds(0.5f);
    EXPECT_TRUE(player.Shown("TitleCanvas/SettingMenu"));
    found.merge(TooSmall(sim, "settings", shot));
  }
  EXPECT_TRUE(found.empty()) << c.scene << Listed(found);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const std::string& name : Player::JsonNames(std::filesystem::path(STORMWARD_ASSETS_DIR) / "scenes", "")) {
    if (name == "Bootstrap") continue;  // only hands over
    cases.push_back({name, LanguageOption::English});
    cases.push_back({name, LanguageOption::Chinese});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Readable, testing::ValuesIn(Cases()), [](const auto& info) {
  return info.param.scene + (info.param.language == LanguageOption::Chinese ? "Zh" : "En");
});

// A placed building's card, opened by a finger's tap in a level (a gun's and a generator's), in both
// languages.
TEST(ReadableBuildingCard, ABuildingsCardIsReadable) {
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese}) {
    Sim sim;
    Player player{sim};
    ASSERT_NE(player.StartLevel("LevelOne"), nullptr);
    LanguageManager::Instance()->SwitchLanguage(language);
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(2);
    ResourceManager& resources = *ResourceManager::Instance();
    for (const auto& [kind, amount] : resources.resourceAmountDictionary)
      if (kind->name == "Power") resources.AddResource(kind, 60);  // a gun and a wind station
    const Vec2 gun{-8.0f, -1.4f}, wind{-5.9f, -1.4f};
    ASSERT_TRUE(player.Build("Gun", "MachineGun", gun));
    ASSERT_TRUE(player.Build("Wind", "WindStation", wind));
    std::set<std::string> found;
    for (Vec2 at : {gun, wind}) {
      const Vec2 screen = Camera::WorldToScreen(Vec3(at, 0)).XY();
      sim.Touch(1, screen, TouchPhase::Began);
      sim.Frames(1);
      sim.Touch(1, screen, TouchPhase::Ended);
      sim.Frames(1);
      BuildingCard* card = sim->FindFirst<BuildingCard>();
      ASSERT_TRUE(card && card->panel && card->panel->ActiveSelf()) << "the tap showed the card";
      const std::string shot = language == LanguageOption::Chinese ? "card-zh" : "card-en";
      found.merge(TooSmall(sim, at.x == gun.x ? "gun" : "wind", shot));
    }
    EXPECT_TRUE(found.empty()) << (language == LanguageOption::Chinese ? "Chinese" : "English") << Listed(found);
  }
}

// The end of a level: the success panel once its stars are in, and the fail panel, in both languages.
TEST(ReadableResult, TheResultPanelsAreReadable) {
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese}) {
    const char* named = language == LanguageOption::Chinese ? "Chinese" : "English";
    {
      Sim sim;
      Player player{sim};
      LevelFrame* level = player.StartLevel("LevelOne");
      ASSERT_NE(level, nullptr);
      LanguageManager::Instance()->SwitchLanguage(language);
      sim.TapScreen({960, 540}, 1);
      sim.Frames(1);
      // Level one's climate and water latch; with every enemy gone the level is won.
      level->isStarOne = level->isStarTwo = true;
      for (const Ref<SceneObject>& enemy : level->Mouse) sim->Destroy(enemy.Get());
      sim.Frames(3);
      ASSERT_TRUE(player.Won());
      for (int i = 0; i < 600 && !player.Shown("ResultCanvas/SuccessPanel/Box/Return"); ++i) sim.Frames(1);
      ASSERT_TRUE(player.Shown("ResultCanvas/SuccessPanel/Box/Return")) << "the stars are in";
      const std::set<std::string> found = TooSmall(sim, "won");
      EXPECT_TRUE(found.empty()) << named << Listed(found);
    }
    Sim sim;
    Player player{sim};
    ASSERT_NE(player.StartLevel("LevelTwo"), nullptr);
    LanguageManager::Instance()->SwitchLanguage(language);
    sim.TapScreen({960, 540}, 1);
    sim.Frames(1);
    for (auto& [kind, held] : ResourceManager::Instance()->resourceAmountDictionary)
      if (kind && kind->name == "Power") held = 10;  // too little to build anything: a dead end
    sim.Seconds(3);
    ASSERT_TRUE(player.Lost());
    const std::set<std::string> found = TooSmall(sim, "lost");
    EXPECT_TRUE(found.empty()) << named << Listed(found);
  }
}

// The templates a screen makes at run time, each on a canvas of its own.
class ReadableTemplate : public testing::TestWithParam<std::string> {};

TEST_P(ReadableTemplate, IsReadableAndTouchable) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  sim.DrawOffscreen();
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"template": ")" + GetParam() + R"("}]}]})"));
  const std::set<std::string> found = TooSmall(sim, "made");
  EXPECT_TRUE(found.empty()) << GetParam() << Listed(found);
}

INSTANTIATE_TEST_SUITE_P(MadeAtRunTime, ReadableTemplate,
                         testing::Values("level/BuildingCard", "skills/SkillButton"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(name.find('/') + 1);
                         });

}  // namespace
}  // namespace sw
