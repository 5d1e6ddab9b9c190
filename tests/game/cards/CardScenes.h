// A run for the card tests: the managers the card screens reach (audio, save, language, scene changes
// and the card catalogue, from their shipped templates, the catalogue with the shipped card data), a
// team stored in the progress, and helpers for the player card file and the card views.
//
//   Sim sim;
//   CardRun run(sim, {.team = 2});
//   run.WriteCardFile("card,3,1,1\n");
//   run.Load(R"({"name": "Editor", ...})", "BELevelTwo");   // the scene's objects; one frame run
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/platform/Files.h"
#include "engine/ui/UiRect.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/CardStorePref.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace sw {

// Card states by name in test failures.
inline void PrintTo(CardState state, std::ostream* os) {
  for (const auto& [name, value] : EnumNamesOf(static_cast<CardState*>(nullptr)))
    if (value == state) *os << name;
}

struct CardRunOptions {
  std::int32_t team = 1;  // 0 none, 1 Angel, 2 Demon
  LanguageOption language = LanguageOption::English;
};

class CardRun {
 public:
  explicit CardRun(Sim& sim, CardRunOptions options = {}) : sim_(sim) {
    for (const char* name : {"managers/AudioManager", "managers/SaveManager", "managers/LanguageManager",
                             "managers/TransManager", "managers/CardStorePref"}) {
      SceneObject* manager = sim->Instantiate(sim->GetAssets().LoadTemplate(name));
      if (!manager) ADD_FAILURE() << "no template " << name;
      if (manager) sim->KeepAcrossLoads(manager);
    }
    SaveManager::Instance()->Init();
    sim.Frames(1);  // the stored settings take effect (the language among them)
    SetTeam(options.team);
    LanguageManager::Instance()->CurrentLanguage = options.language;
  }

  // Loads a scene of these objects (JSON object texts joined by commas) and runs its first frame.
  void Load(const std::string& objects, const std::string& sceneName = "BELevelTwo") {
    EXPECT_TRUE(sim_.LoadJson(R"({"objects": [)" + objects + "]}", sceneName));
    sim_.Frames(1);
  }

  void SetTeam(std::int32_t team) {
    SaveManager* save = SaveManager::Instance();
    save->IsAngel = team;
    save->SaveLevel();
  }

  CardStorePref& Store() { return *CardStorePref::Instance(); }
  SaveManager& Save() { return *SaveManager::Instance(); }

  static std::string CardFilePath() { return PlayerCardFile::Path(); }
  static void WriteCardFile(const std::string& text) {
    ASSERT_TRUE(Files::WriteTextAtomic(CardFilePath(), text));
  }
  // The file's text, or "<none>".
  static std::string CardFile() { return Files::ReadText(CardFilePath()).value_or("<none>"); }

 private:
  Sim& sim_;
};

// The card views among `panel`'s children that stay this frame, in order.
inline std::vector<CardDisplay*> ViewsUnder(SceneObject* panel) {
  std::vector<CardDisplay*> views;
  if (panel)
    for (SceneObject* child : panel->Children())
      if (auto* view = child->GetComponent<CardDisplay>(); view && !child->IsDestroyed())
        views.push_back(view);
  return views;
}

// The ids those views show.
inline std::vector<int> IdsUnder(SceneObject* panel) {
  std::vector<int> ids;
  for (CardDisplay* view : ViewsUnder(panel)) ids.push_back(view->id);
  return ids;
}

// Where a control is on the screen: the centre of its rect.
inline Vec2 CentreOf(const SceneObject& control) {
  Rect r = UiRect::ScreenRectOf(control);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace sw
