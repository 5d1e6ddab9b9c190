/*
 * Keeps a counter line current: OnFrame first copies the followed object's visibility to the
 * panel, then finds the level, counts, and hands the text from Line to the label. The count is
 * taken every frame, and shownCount_ and shownLanguage_ hold what was last written for comparison.
 */
#include "game/levels/EnemiesToCome.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/language/LanguageManager.h"
#include "game/levels/ReleaseSchedule.h"

namespace sw {

namespace {
constexpr const char* kFullWidthColon = "\xEF\xBC\x9A";  // "："
}  // namespace

std::string EnemiesToCome::Line(int count, LanguageOption language) const {
  const LanguageManager* languages = LanguageManager::Instance();
  std::string line(languages ? languages->UpdateLanguageText(language, caption) : caption);
  // The full-width colon takes no space after it, the Latin one does, as in "Enemies to come: 3".
  line += language == LanguageOption::Chinese ? kFullWidthColon : ": ";
  line += std::to_string(count);
  return line;
}

void EnemiesToCome::OnStart() {
  if (shownWith.empty()) return;
  // Looked up hidden or shown, once: a hidden HUD is what the panel follows, not a missing one.
  follows_ = World::FindPath(shownWith, {&GetWorld().SceneRoots()}, false);
  if (!follows_)
    Log::Warning(Object().Path() + ": EnemiesToCome finds no \"" + shownWith +
                 "\" to show with; it always shows");
}

void EnemiesToCome::OnFrame() {
  // ActiveInHierarchy is also false when a parent is hidden, so the panel goes away with the
  // parent too.
  if (SceneObject* followed = follows_.Get(); followed && panel)
    if (panel->ActiveSelf() != followed->ActiveInHierarchy()) panel->SetActive(followed->ActiveInHierarchy());

  LevelFrame* level = level_.Get();
  if (!level) {
    // Kept between frames; the search runs again only while the reference is empty.
    level_ = level = FindLevelFrame(GetWorld());
    if (!level) {
      if (!reportedNoLevel_)
        Log::Warning(Object().Path() + ": EnemiesToCome finds no level controller; nothing to count");
      reportedNoLevel_ = true;
      return;
    }
  }
  const LanguageManager* languages = LanguageManager::Instance();
  const LanguageOption language = languages ? languages->CurrentLanguage : LanguageOption::English;
  const int count = CountEnemiesToCome(*level);
  // shownCount_ starts at -1, which no count of zero or more equals, so the first count is
  // written.
  if (count == shownCount_ && language == shownLanguage_) return;
  shownCount_ = count;
  shownLanguage_ = language;
  if (Label* text = label.Get()) text->SetText(Line(count, language));
}

SW_COMPONENT(EnemiesToCome)

}  // namespace sw
