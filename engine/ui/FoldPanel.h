// FoldPanel: a panel folded into a button, opened over the screen by a tap and closed by the next (a
// level's quest list, which would cover the field if it stayed open). The button calls Toggle; the
// panel is shown at the start when `open`.
//
//   { "type": "FoldPanel", "panel": "HUD/Quests", "open": false }
//   { "type": "Button", "onClick": [ { "object": "HUD/QuestsButton", "call": "FoldPanel.Toggle" } ] }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class FoldPanel : public Component {
 public:
  Ref<SceneObject> panel;
  bool open = false;

  void OnStart() override { Show(open); }
  void Toggle() { Show(!IsOpen()); }
  void Show(bool shown);
  bool IsOpen() const;

  static void Declare(Declaration<FoldPanel>& d) {
    d.Field("panel", &FoldPanel::panel)
        .Field("open", &FoldPanel::open)
        .Operation("Toggle", &FoldPanel::Toggle);
  }
};

}  // namespace sw
