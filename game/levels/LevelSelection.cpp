#include "game/levels/LevelSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/Notice.h"
#include "game/services/TransManager.h"

namespace sw {

// The star count is filled in whether or not the level is won, so callers test `won` first. For
// "LevelThree" with its end flag set and `LevelTwoStar` at 3 the result is {true, true, 3}.
LevelSelection::Result LevelSelection::LevelResult(const std::string& level) {
  const SaveManager* save = SaveManager::Instance();
  if (!save) return {};
  // Levels two and three count level two's stars, the others level one's: the wins of levels one and two
  // write them, three each.
  if (level == "LevelOne") return {true, save->IsLevelOneEnd, save->LevelOneStar};
  if (level == "LevelTwo") return {true, save->IsLevelTwoEnd, save->LevelTwoStar};
  if (level == "LevelThree") return {true, save->isLevelThreeEnd, save->LevelTwoStar};
  if (level == "LevelFour") return {true, save->isLevelFourEnd, save->LevelOneStar};
  if (level == "LevelFive") return {true, save->isLevelFiveEnd, save->LevelOneStar};
  // The last node has no level of its own: it counts as won with level six.
  if (level == "LevelSix" || level == "LevelSeven") return {true, save->isLevelSixEnd, save->LevelOneStar};
  return {};
}

void LevelSelection::OnFrame() {
  const SaveManager* save = SaveManager::Instance();
  SceneObject& node = Object();
  if (!save || !save->IsOpenEnd) {
    for (SceneObject* child : node.Children()) child->SetActive(false);
    return;
  }
  // Every child starts out as shown, so one that no later step hides is switched on at the end of
  // the frame. The list is rebuilt each frame because the children may have changed.
  planned_.clear();
  planning_ = true;
  for (SceneObject* child : node.Children()) planned_.emplace_back(child, true);
  UnlockLevel();
  UpdateLevelImage();
  planning_ = false;
  for (auto& [object, shown] : planned_) object->SetActive(shown);
}

// Only direct children of the node are in the plan, and the last call for a child wins. Other
// objects, and calls made outside OnFrame, are switched at once.
void LevelSelection::Show(const Ref<SceneObject>& ref, bool shown) {
  SceneObject* object = ref.Get();
  if (!object) return;
  if (planning_) {
    auto planned = std::find_if(planned_.begin(), planned_.end(), [&](auto& p) { return p.first == object; });
    if (planned != planned_.end()) {
      planned->second = shown;
      return;
    }
  }
  object->SetActive(shown);
}

void LevelSelection::Colour(const Ref<SceneObject>& ref, Color color) {
  if (SceneObject* object = ref.Get())
    if (UiGraphic* graphic = object->GetComponent<UiGraphic>()) graphic->color = color;
}

// Starts from true, so an empty `preLevel` leaves the node unlocked and a single unfinished node
// locks it. If a node before this one updates later in the same frame, its win is seen here one
// frame later.
void LevelSelection::UnlockLevel() {
  isUnlocked = true;
  for (const Ref<LevelSelection>& before : preLevel) {
    // An empty entry (a node removed from the map) asks for nothing.
    LevelSelection* node = before.Get();
    if (node && !node->isFinished) {
      isUnlocked = false;
      return;
    }
  }
}

// Relies on the `isUnlocked` that UnlockLevel has just worked out, so it must run second.
void LevelSelection::UpdateLevelImage() {
  if (!isUnlocked) {
    for (const Ref<SceneObject>& star : stars) Show(star, false);
    for (const Ref<SceneObject>& icon : icons) {
      Show(icon, true);
      Colour(icon, grey);
    }
  }
  // A locked first node keeps its path and pop-up as the map has them.
  if (levelName != "LevelOne" && !isUnlocked) {
    // Comes after the icons are shown: when `infoPoP` names one of the icons, this hide is the one
    // that counts.
    Show(path, false);
    Show(infoPoP, false);
  }
  Show(lockedNote, !isUnlocked);

  const Result result = LevelResult(levelName);
  if (!result.known && !reportedName_) {
    Log::Warning("LevelSelection on " + Object().Path() + ": unknown level name \"" + levelName +
                 "\"; the node is never won");
    reportedName_ = true;
  }
  // Set before the locked node returns, so a recorded win counts for the following nodes even
  // while this one is locked. Nothing here lowers it again.
  if (result.won) isFinished = true;
  if (!isUnlocked) return;

  for (const Ref<SceneObject>& icon : icons) Colour(icon, white);
  if (result.won) {
    // No more stars than the node has pictures for.
    const int shownStars = std::clamp(result.stars, 0, int(stars.size()));
    // With three pictures, a record of 5 lights three and a negative record lights none; without
    // the clamp the index would run past `stars`.
    for (int i = 0; i < shownStars; ++i) {
      Show(path, true);
      Show(pollution, false);
      Show(stars[size_t(i)], true);
      Colour(stars[size_t(i)], lightBlue);
    }
  } else {
    for (const Ref<SceneObject>& star : stars) {
      Show(path, false);
      Show(star, true);
      Colour(star, grey);
    }
  }
}

void LevelSelection::PressSelection(std::string _LevelName) {
  if (!isUnlocked) {
    if (const std::string line = LockedLine(); !line.empty()) Notice::Show(GetWorld(), line, {LockedArgument()});
    return;
  }
  if (TransManager* trans = TransManager::Instance())
    trans->ChangeScene(_LevelName);
  else
    Log::Error("LevelSelection on " + Object().Path() + ": no TransManager, \"" + _LevelName +
               "\" is not opened");
}

std::string LevelSelection::LockedLine() const {
  if (const SceneObject* note = lockedNote.Get())
    if (const Label* label = note->GetComponentInChildren<Label>(true); label && !label->text.empty()) {
      // The label shows the language of the moment; the notice wants the pair's English.
      const LanguageManager* languages = LanguageManager::Instance();
      return std::string(languages ? languages->UpdateLanguageText(LanguageOption::English, label->text)
                                   : std::string_view(label->text));
    }
  return LockedArgument().empty() ? std::string() : "Win level {0} first";
}

std::string LevelSelection::LockedArgument() const {
  static constexpr const char* kLevels[] = {"LevelOne", "LevelTwo", "LevelThree",
                                            "LevelFour", "LevelFive", "LevelSix"};
  for (const Ref<LevelSelection>& before : preLevel) {
    const LevelSelection* node = before.Get();
    if (!node || node->isFinished) continue;
    for (int i = 0; i < 6; ++i)
      if (node->levelName == kLevels[i]) return std::to_string(i + 1);
  }
  return {};
}

void LevelSelection::Declare(Declaration<LevelSelection>& d) {
  d.Field("levelName", &LevelSelection::levelName)
      .Field("stars", &LevelSelection::stars)
      .Field("preLevel", &LevelSelection::preLevel)
      .Field("icons", &LevelSelection::icons)
      .Field("pollution", &LevelSelection::pollution)
      .Field("path", &LevelSelection::path)
      .Field("infoPoP", &LevelSelection::infoPoP)
      .Field("lockedNote", &LevelSelection::lockedNote)
      .Operation("PressSelection", &LevelSelection::PressSelection)
      .Operation("UnlockLevel", &LevelSelection::UnlockLevel)
      .Operation("UpdateLevelImage", &LevelSelection::UpdateLevelImage);
}

SW_COMPONENT(LevelSelection)

}  // namespace sw
