#include "game/services/Notice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGraphic.h"
#include "game/language/LanguageManager.h"

namespace sw {

namespace {

LanguageOption LanguageShown() {
  const LanguageManager* languages = LanguageManager::Instance();
  return languages ? languages->CurrentLanguage : LanguageOption::English;
}

}  // namespace

bool Notice::Show(World& world, std::string_view english, std::initializer_list<std::string_view> args) {
  Notice* notice = world.FindFirst<Notice>();
  if (!notice) {
    Log::Info("Notice (no notice shown in this scene): " + std::string(english));
    return false;
  }
  notice->Push(english, args);
  return true;
}

std::string Notice::Shown(World& world) {
  const Notice* notice = world.FindFirst<Notice>();
  return notice ? notice->Text() : std::string();
}

std::string Notice::Compose(std::string_view english, const std::vector<std::string>& args,
                            LanguageOption language) {
  // The pair file splits its lines at ':', so a line "Cause: effect" is paired part by part and joined
  // with the colon of the language shown.
  const LanguageManager* languages = LanguageManager::Instance();
  std::string text;
  for (size_t from = 0;;) {
    const size_t colon = english.find(": ", from);
    const std::string_view part = english.substr(from, colon == std::string_view::npos ? colon : colon - from);
    text += languages ? languages->UpdateLanguageText(language, part) : part;
    if (colon == std::string_view::npos) break;
    text += language == LanguageOption::Chinese ? "\xEF\xBC\x9A" : ": ";  // "："
    from = colon + 2;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

void Notice::Push(std::string_view english, std::initializer_list<std::string_view> args) {
  Line line{std::string(english), {args.begin(), args.end()}};
  if (showing_ && line == shown_) {
    elapsed_ = 0;  // asked again while up: it stays up longer, and not twice
    Apply(1);
    return;
  }
  if (std::find(waiting_.begin(), waiting_.end(), line) != waiting_.end()) return;
  if (!showing_) {
    Begin(std::move(line));
    return;
  }
  if (waiting_.size() == kMaxWaiting) waiting_.pop_front();  // the oldest news goes first
  waiting_.push_back(std::move(line));
  // The one shown makes way soon: a queue should not keep news for long.
  elapsed_ = std::max(elapsed_, seconds - 1.0f);
}

void Notice::OnStart() {
  Find();
  if (!showing_) Hide();
}

void Notice::Find() {
  panel_ = Object().FindChild("Panel");
  if (!panel_) {
    Log::Warning(Object().Path() + ": Notice has no child \"Panel\"; its lines go to the log only");
    return;
  }
  label_ = panel_->GetComponentInChildren<Label>(true);
  if (!label_) Log::Warning(Object().Path() + ": Notice has no label under \"Panel\"");
  std::vector<UiGraphic*> graphics;  // the panel's own and its children's
  panel_->GetComponentsInChildren(graphics, true);
  graphics_.assign(graphics.begin(), graphics.end());
}

void Notice::Begin(Line line) {
  shown_ = std::move(line);
  showing_ = true;
  elapsed_ = 0;
  shownLanguage_ = LanguageShown();
  shownText_ = Compose(shown_.english, shown_.args, shownLanguage_);
  Log::Info("Notice: " + shownText_);
  if (Label* label = label_.Get()) label->SetText(shownText_);
  if (SceneObject* panel = panel_.Get()) panel->SetActive(true);
  Apply(1);
}

void Notice::Hide() {
  showing_ = false;
  shownText_.clear();
  if (SceneObject* panel = panel_.Get()) panel->SetActive(false);
}

void Notice::Apply(float alpha) {
  for (const Ref<UiGraphic>& g : graphics_)
    if (UiGraphic* graphic = g.Get()) graphic->tint.a = alpha;
}

void Notice::OnFrame() {
  if (!showing_) return;
  if (const LanguageOption language = LanguageShown(); language != shownLanguage_) {
    shownLanguage_ = language;
    shownText_ = Compose(shown_.english, shown_.args, language);
  }
  // Written each frame: the labels' translation walk may have turned the text over meanwhile.
  if (Label* label = label_.Get()) label->SetText(shownText_);
  elapsed_ += GetWorld().time.unscaledDeltaTime;
  if (elapsed_ < seconds) return;
  if (elapsed_ < seconds + fadeSeconds && waiting_.empty()) {
    Apply(1 - (elapsed_ - seconds) / fadeSeconds);
    return;
  }
  if (waiting_.empty()) {
    Hide();
    return;
  }
  Line next = std::move(waiting_.front());
  waiting_.pop_front();
  Begin(std::move(next));
}

SW_COMPONENT(Notice)

}  // namespace sw
