// PauseButton: the level's pause button and pause panel. Pausing stops the engine's clock (time scale 0);
// the speed buttons only choose the speed, which takes effect at the next resume; leaving for the world
// map puts the clock back to normal. Any other way out of a level hands the current scale on to the next
// scene, and a level does not reset it when it starts.
//
// When the app goes to the background (a phone call, the home button) while the pause button is shown,
// the level pauses as that button would, without its click: the player comes back to the pause panel.
// With the button hidden (a level's result shown) the clock alone stands still, as in any scene.
//
//   "onClick": [ { "object": "Pause", "call": "PauseButton.PauseGame" } ]
//   speed buttons: ResumeGameSlow / ResumeGameNormal / ResumeGameFast; resume: ResumeGameBtn;
//   leave: BackToOpenScene; pointer entering a button: MouseEnterSFX
//
// Escape (Android's back) asks Back first: while the pause button is shown it pauses, as a tap on the
// button would; once paused, the press goes on to the title.
#pragma once
#include "engine/core/AppLifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "game/levels/GameState.h"

namespace sw {

class PauseButton : public Component {
 public:
  static constexpr const char* leaveScene = "OpenScene";

  Ref<SceneObject> pauseButton;
  Ref<SceneObject> pausePanel;
  Ref<SceneObject> uiPanel;
  Ref<Label> sInfo;
  GameState gameState = GameState::normal;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  void PauseGame();
  void ResumeGameSlow();
  void ResumeGameNormal();
  void ResumeGameFast();
  void ResumeGameBtn();
  void BackToOpenScene();
  void MouseEnterSFX();
  // A back press in the level: true when it paused the game. False when the pause button is not there to
  // tap (paused already, the level over): the press leaves the level, so the clock is put back to normal
  // first, as leaving for the map does.
  bool Back();

  static void Declare(Declaration<PauseButton>& d) {
    d.Field("pauseButton", &PauseButton::pauseButton)
        .Field("pausePanel", &PauseButton::pausePanel)
        .Field("uiPanel", &PauseButton::uiPanel)
        .Field("sInfo", &PauseButton::sInfo)
        .Field("gameState", &PauseButton::gameState)
        .Operation("PauseGame", &PauseButton::PauseGame)
        .Operation("ResumeGameSlow", &PauseButton::ResumeGameSlow)
        .Operation("ResumeGameNormal", &PauseButton::ResumeGameNormal)
        .Operation("ResumeGameFast", &PauseButton::ResumeGameFast)
        .Operation("ResumeGameBtn", &PauseButton::ResumeGameBtn)
        .Operation("BackToOpenScene", &PauseButton::BackToOpenScene)
        .Operation("MouseEnterSFX", &PauseButton::MouseEnterSFX);
  }

 private:
  void AppEventRaised(AppEvent event);
  void Pause();
  void UpdateLabel();
  void ApplySpeed();
};

}  // namespace sw
