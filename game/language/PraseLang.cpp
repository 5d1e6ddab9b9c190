/*
 * Writes three fixed captions and the level's weather at start, after loading the settings that
 * decide the language. Without a SaveManager the texts are English.
 */
#include "game/language/PraseLang.h"

#include <string_view>

#include "engine/core/World.h"
#include "game/persistence/SaveManager.h"

namespace sw {

namespace {

struct Weather {
  const char* scene;
  const char* chinese;
  const char* english;
};

// A level missing from this table leaves the `now` label with its own text.
constexpr Weather kWeather[] = {
    {"LevelOne", "太阳雨", "SunShower"}, {"LevelTwo", "太阳雨", "SunShower"},
    {"LevelThree", "雨雾天", "Foggy"},   {"LevelFour", "暴雪天", "Snowy"},
    {"LevelFive", "暴雪天", "Snowy"},    {"LevelSix", "暴雪天", "Snowy"},
};

// A reference that leads to no label is skipped, so a display can leave out captions.
void Write(const Ref<RichLabel>& label, const char* text) {
  if (RichLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

void PraseLang::OnStart() {
  SaveManager* save = SaveManager::Instance();
  if (save) save->LoadSettings();
  // The stored English option shows Chinese (see LanguageManager); the captions follow it.
  const bool chinese = save && save->IsEnglishLanguage;
  Write(quest, chinese ? "本局任务列表" : "Quests List");
  Write(power, chinese ? "储能总量" : "Power");
  Write(weather, chinese ? "当前气候" : "Weather");
  const std::string& scene = GetWorld().ActiveSceneName();
  for (const Weather& w : kWeather)
    if (scene == w.scene) Write(now, chinese ? w.chinese : w.english);
}

SW_COMPONENT(PraseLang)

}  // namespace sw
