/*
 * Runs a team card's pop-up and confirmation from pointer events, then stores the choice. The flag
 * onlyOnce links the handlers: ShowPopUp flips it, a press reads it to choose between pop-up and
 * confirmation, and leaving or Rethink clears it. PlayUIConfirm doesn't look at the flag, so
 * whatever calls it decides when a choice is final.
 */
#include "game/cards/TeamManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void Play(SoundEffect effect) {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}

}  // namespace

void TeamManager::OnStart() {
  Play(SoundEffect::Beep);
  Show(confirm, false);
  Show(popInfoCN, false);
  Show(popInfoEN, false);
  Show(popLine, false);
}

Ref<SceneObject>& TeamManager::PopInfo() {
  auto* language = LanguageManager::Instance();
  bool chinese = language && language->CurrentLanguage == LanguageOption::Chinese;
  return chinese ? popInfoCN : popInfoEN;
}

void TeamManager::ShowPopUp() {
  Play(SoundEffect::PopUp);
  Show(PopInfo(), true);
  Show(popLine, true);
  // From false, entering makes this true and the next press confirms. After Rethink a press comes
  // through here first, and only the one after it confirms.
  onlyOnce = !onlyOnce;
}

void TeamManager::OnPointerEnter(const PointerEvent&) { ShowPopUp(); }

void TeamManager::OnPointerPress(const PointerEvent&) {
  if (onlyOnce) {
    Show(confirm, true);
    return;
  }
  ShowPopUp();
}

// The confirmation is left showing, so the pointer can move off the card to reach it.
void TeamManager::OnPointerLeave(const PointerEvent&) {
  Show(PopInfo(), false);
  Show(popLine, false);
  onlyOnce = false;
}

void TeamManager::PlayUISelect() { Play(SoundEffect::UISelect); }

void TeamManager::Rethink() {
  Show(confirm, false);
  onlyOnce = false;
}

void TeamManager::PlayUIConfirm(std::int32_t num) {
  Play(SoundEffect::UISelect);
  if (num != 1 && num != 2) {
    Log::Error("TeamManager: there is no team " + std::to_string(num) +
               " (1 Angel, 2 Demon); nothing is stored");
    return;
  }
  auto* save = SaveManager::Instance();
  if (!save) {
    Log::Error("TeamManager: no SaveManager, the team " + std::to_string(num) + " is not stored");
    return;
  }
  // The team has to be set before SaveLevel for the choice to be part of what is written.
  save->SetTeam(num);
  save->SaveLevel();
  save->LoadLevel();
}

SW_COMPONENT(TeamManager)

}  // namespace sw
