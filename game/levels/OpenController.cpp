/*
 * Runs the world map scene from the save's flags. At start it either opens the introduction or
 * goes straight to the top bar, and from then on every frame checks IsOpenEnd, so the end of the
 * dialog needs no call to this component. Buttons reach the operations by the names given in
 * Declare. Scene references and services may be absent, and each use tests for null first.
 */
#include "game/levels/OpenController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {

// ShowBars asks for the introduction every frame, so a missing one is logged once and afterwards
// returned as null without a word. Callers must test the result.
LevelNewIntro* OpenController::Intro() {
  LevelNewIntro* intro = levelNewIntro.Get();
  if (!intro && !reportedIntro_)
    Log::Error("OpenController on " + Object().Path() +
               ": no LevelNewIntro (levelNewIntro), no opening dialog");
  if (!intro) reportedIntro_ = true;
  return intro;
}

void OpenController::OnStart() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  // Loading comes before the first flag is read; OnFrame reads the flags without loading again.
  save->LoadLevel();
  if (!save->IsOpenEnd) {
    if (LevelNewIntro* intro = Intro()) intro->SetActived();
    // Only the whole bar is hidden here. The small one keeps the state the scene gave it until
    // ShowBars runs.
    SetAllFalse(upCanvasWhole);
    return;
  }
  ShowBars();
}

// Because this repeats, an object of either bar list that something else toggles is put back on
// the next frame.
void OpenController::OnFrame() {
  const SaveManager* save = SaveManager::Instance();
  if (save && save->IsOpenEnd) ShowBars();
}

void OpenController::ShowBars() {
  const SaveManager* save = SaveManager::Instance();
  if (LevelNewIntro* intro = Intro()) intro->SetDeactived();
  // One list is hidden before the other is shown, so an object that stands in both ends up
  // visible.
  if (save && save->IsLevelOneEnd) {
    SetAllFalse(upCanvasSmall);
    SetAllTrue(upCanvasWhole);
  } else {
    SetAllFalse(upCanvasWhole);
    SetAllTrue(upCanvasSmall);
  }
}

// The three steps do not depend on each other: without a TransManager the save is still changed
// and the images are still blanked.
void OpenController::ReturnIntro() {
  if (TransManager* trans = TransManager::Instance()) trans->ChangeScene("IntroScene");
  if (SaveManager* save = SaveManager::Instance()) save->SaveLevelFalse();
  ImageChange();
}

void OpenController::ReturnHome() {
  if (TransManager* trans = TransManager::Instance()) trans->ChangeScene("TitleScene");
  ImageChange();
}

void OpenController::PlayClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::CardPlace);
}

void OpenController::SetAllFalse(const std::vector<Ref<SceneObject>>& objects) {
  for (const Ref<SceneObject>& object : objects)
    if (SceneObject* o = object.Get()) o->SetActive(false);
}

void OpenController::SetAllTrue(const std::vector<Ref<SceneObject>>& objects) {
  for (const Ref<SceneObject>& object : objects)
    if (SceneObject* o = object.Get()) o->SetActive(true);
}

void OpenController::SetAllFalse(SceneObject* object) {
  if (object) object->SetActive(false);
}

void OpenController::SetAllTrue(SceneObject* object) {
  if (object) object->SetActive(true);
}

// Images keep their objects active and only lose their colour, while labels have their whole
// object switched off. Nothing in this class restores the colours.
void OpenController::ImageChange() {
  for (const Ref<UiGraphic>& image : images)
    if (UiGraphic* graphic = image.Get()) graphic->color = Color{0, 0, 0, 0};
  for (const Ref<Label>& text : texts)
    if (Label* label = text.Get()) label->Object().SetActive(false);
}

// The casts pick the single-object overloads, since the bare names are ambiguous; the list
// versions are not bound.
void OpenController::Declare(Declaration<OpenController>& d) {
  d.Field("levelNewIntro", &OpenController::levelNewIntro)
      .Field("upCanvasSmall", &OpenController::upCanvasSmall)
      .Field("upCanvasWhole", &OpenController::upCanvasWhole)
      .Field("images", &OpenController::images)
      .Field("texts", &OpenController::texts)
      .Operation("ReturnIntro", &OpenController::ReturnIntro)
      .Operation("ReturnHome", &OpenController::ReturnHome)
      .Operation("PlayClick", &OpenController::PlayClick)
      .Operation("SetAllFalse",
                 static_cast<void (OpenController::*)(SceneObject*)>(&OpenController::SetAllFalse))
      .Operation("SetAllTrue",
                 static_cast<void (OpenController::*)(SceneObject*)>(&OpenController::SetAllTrue))
      .Operation("ImageChange", &OpenController::ImageChange);
}

SW_COMPONENT(OpenController)

}  // namespace sw
