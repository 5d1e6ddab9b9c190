// FirstLevelGuide: level one teaches a new player its first three buildings. From the hand-over (the
// building manager's object shown) a pointing hand walks through the steps, each waiting for the player:
// the hand points at the step's build button, and once that type is picked, at its spot on the map; the
// step ends when one more building of the type stands. A line for each step shows in the language shown.
// The guide ends when the last step is done, when "Skip" is tapped, or when the player builds something
// not asked for so far (they know their way; one more of an earlier step's type is fine). Its end is remembered in a preference of its own
// (`preferenceKey`), so it shows once per save. It changes none of the level's rules: only its Skip
// button takes the pointer; the hand and the line let every tap through.
//
//   { "type": "FirstLevelGuide", "builder": "Builder", "hand": "FirstLevelGuide/Hand", ...,
//     "buttons": ["BuildBar/Solar", ...], "spots": ["LandWest", ...], "builds": ["SolarStation", ...],
//     "lines": ["Tap Solar: a station makes Power", ...] }
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/language/LanguageOption.h"

namespace sw {

class FirstLevelGuide : public Component {
 public:
  Ref<SceneObject> builder;  // shown at the hand-over
  Ref<SceneObject> panel;    // the hand, the line and Skip; shown while the guide runs
  Ref<UiRect> hand;          // its pivot is the fingertip
  Ref<Label> caption;
  std::vector<Ref<SceneObject>> buttons;  // per step: the build button,
  std::vector<Ref<SceneObject>> spots;    // the place on the map,
  std::vector<std::string> builds;        // the building's object name,
  std::vector<std::string> lines;         // the line (English, of the pair file)
  std::string preferenceKey = "FirstLevelGuideDone";
  float bobPixels = 14;    // the hand's tap, towards its target and back
  float bobPerSecond = 1.4f;

  // The step shown (0, 1, 2), -1 before the hand-over, and `builds.size()` once over.
  int Step() const { return step_; }
  // Whether the hand points at the map (the step's type is picked) rather than at its button.
  bool AtSpot() const { return atSpot_; }
  // Where the fingertip is on the screen (pixels, y down), without the bob.
  Vec2 Target() const { return target_; }
  bool Over() const { return over_; }
  // Ends the guide for good.
  void Skip();

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<FirstLevelGuide>& d) {
    d.Field("builder", &FirstLevelGuide::builder)
        .Field("panel", &FirstLevelGuide::panel)
        .Field("hand", &FirstLevelGuide::hand)
        .Field("caption", &FirstLevelGuide::caption)
        .Field("buttons", &FirstLevelGuide::buttons)
        .Field("spots", &FirstLevelGuide::spots)
        .Field("builds", &FirstLevelGuide::builds)
        .Field("lines", &FirstLevelGuide::lines)
        .Field("preferenceKey", &FirstLevelGuide::preferenceKey)
        .Field("bobPixels", &FirstLevelGuide::bobPixels)
        .Field("bobPerSecond", &FirstLevelGuide::bobPerSecond)
        .Operation("Skip", &FirstLevelGuide::Skip);
  }

 private:
  void Begin(int step);
  void End();
  int Standing(const std::string& name);  // empty: every building
  int Unasked();  // buildings of no type the guide asked for so far
  void ShowLine();

  int step_ = -1;
  bool atSpot_ = false;
  bool over_ = false;
  int stepStanding_ = 0;  // of the step's type, when it began
  int otherStanding_ = 0;  // of types not asked for so far, when it began
  float clock_ = 0;
  Vec2 target_;
  std::string shownLine_;
  LanguageOption shownLanguage_ = LanguageOption::English;
};

}  // namespace sw
