// Notice: the scene's short line over the play area ("Not enough Power", "A rat reached the base: every
// building loses 10"), shown for a few seconds and faded out, one at a time; lines asked for while one is
// shown wait their turn (a few at most; a line already shown or waiting is not queued twice, so a tap
// repeated in anger does not stack it). Any code asks for a line by its English text, a text of the
// language pair file, and it shows in the language the game shows, following a switch while it is up:
//
//   Notice::Show(world, "Not enough Power");
//   Notice::Show(world, "Win level {0} first", {"2"});   // "{n}" filled after translation
//   Notice::Show(world, "A rat reached the base: every building loses {0}", {"10"});
//
// Since the pair file cannot hold a ':', a line "Cause: effect" is translated part by part (each part a
// pair) and joined with the colon of the language shown ("：" in Chinese).
//
// A scene has a notice by placing the template "Notice" (its own canvas, drawn above the level's
// controls; it takes no pointer events): its child "Panel" shows while a line is up, and the first label
// under the panel holds the line. Without one, Show logs the line and returns false. The
// notice runs on the real clock, so a line lasts as long at any game speed; a hidden notice (the HUD
// hidden by the pause) keeps its line until it shows again.
#pragma once
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/language/LanguageOption.h"

namespace sw {

class Label;
class UiGraphic;

class Notice : public Component {
 public:
  static constexpr size_t kMaxWaiting = 3;

  float seconds = 3.0f;      // a line's time fully shown
  float fadeSeconds = 0.4f;  // and its fade out

  // Shows `english` on the active scene's notice (now, or after those before it). False when the scene
  // has none.
  static bool Show(World& world, std::string_view english, std::initializer_list<std::string_view> args = {});
  // The line the scene's notice shows now, in the language shown; empty when none (or no notice).
  static std::string Shown(World& world);

  // `english` translated to `language` through the pair file, then "{0}", "{1}", ... replaced by `args`.
  static std::string Compose(std::string_view english, const std::vector<std::string>& args, LanguageOption language);

  void Push(std::string_view english, std::initializer_list<std::string_view> args);
  const std::string& Text() const { return shownText_; }
  size_t Waiting() const { return waiting_.size(); }

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<Notice>& d) {
    d.Field("seconds", &Notice::seconds).Field("fadeSeconds", &Notice::fadeSeconds);
  }

 private:
  struct Line {
    std::string english;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
  };

  void Begin(Line line);
  void Hide();
  void Apply(float alpha);
  void Find();

  std::deque<Line> waiting_;
  Line shown_;
  bool showing_ = false;
  float elapsed_ = 0;
  std::string shownText_;
  LanguageOption shownLanguage_ = LanguageOption::English;
  Ref<SceneObject> panel_;  // the child "Panel", shown while a line is
  Ref<Label> label_;        // the first label under it
  std::vector<Ref<UiGraphic>> graphics_;  // everything under it, faded together
};

}  // namespace sw
