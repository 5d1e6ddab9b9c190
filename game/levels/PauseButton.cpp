#include "game/levels/PauseButton.h"

#include "engine/core/World.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void Play(SoundEffect effect) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}

}  // namespace

void PauseButton::OnStart() {
  // The clock is left as it is: a level entered at double speed runs at double speed.
  gameState = GameState::normal;
  Show(uiPanel, true);
  Show(pauseButton, true);
  Show(pausePanel, false);
}

void PauseButton::OnEnable() { GetWorld().lifecycle.OnAppEvent.Add(this, &PauseButton::AppEventRaised); }

void PauseButton::OnDisable() { GetWorld().lifecycle.OnAppEvent.Remove(this, &PauseButton::AppEventRaised); }

void PauseButton::AppEventRaised(AppEvent event) {
  SceneObject* button = pauseButton.Get();
  if (event == AppEvent::EnterBackground && button && button->ActiveInHierarchy()) Pause();
}

void PauseButton::PauseGame() {
  Play(SoundEffect::UISelect);
  Pause();
}

void PauseButton::Pause() {
  UpdateLabel();
  GetWorld().time.timeScale = 0;
  Show(pauseButton, false);
  Show(uiPanel, false);
  Show(pausePanel, true);
}

void PauseButton::ResumeGameSlow() {
  gameState = GameState::slow;
  UpdateLabel();
}

void PauseButton::ResumeGameNormal() {
  gameState = GameState::normal;
  UpdateLabel();
}

void PauseButton::ResumeGameFast() {
  gameState = GameState::fast;
  UpdateLabel();
}

void PauseButton::ResumeGameBtn() {
  ApplySpeed();
  Show(uiPanel, true);
  Show(pauseButton, true);
  Show(pausePanel, false);
}

void PauseButton::BackToOpenScene() {
  // Undoes the 0 from PauseGame, which would otherwise carry over into the world map.
  GetWorld().time.timeScale = 1;
  if (TransManager* trans = TransManager::Instance()) trans->ChangeScene(leaveScene);
}

bool PauseButton::Back() {
  SceneObject* button = pauseButton.Get();
  if (button && button->ActiveInHierarchy()) {
    PauseGame();
    return true;
  }
  GetWorld().time.timeScale = 1;
  return false;
}

void PauseButton::MouseEnterSFX() { Play(SoundEffect::Select); }

void PauseButton::UpdateLabel() {
  float scale = 0;
  const char* label = nullptr;
  if (GameSpeed(gameState, scale, label) && sInfo) sInfo->SetText(label);
}

// When GameSpeed returns false the clock is left alone, so the placeholder 0 is not applied.
void PauseButton::ApplySpeed() {
  float scale = 0;
  const char* label = nullptr;
  if (GameSpeed(gameState, scale, label)) GetWorld().time.timeScale = scale;
}

SW_COMPONENT(PauseButton)

}  // namespace sw
