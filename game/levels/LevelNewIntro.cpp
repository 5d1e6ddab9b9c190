/*
 * Drives the opening dialog of the map and records its end in the progress record. Start-up
 * switches the music and lowers the dialog manager's finished flag; SetActived then hands the
 * dialog to that manager. OnFrame polls the same flag and saves once when it goes up. SetDeactived
 * only changes what is on screen, so the save depends on OnFrame alone.
 */
#include "game/levels/LevelNewIntro.h"

#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/SceneObject.h"
#include "game/language/DialogManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {

namespace {
void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void LevelNewIntro::OnStart() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(BackgroundMusic::TitleScene);
  }
  if (DialogManager* dialog = DialogManager::Instance()) {
    dialog->isIntroFinished = false;
    dialog->isBEfinished = true;
  }
  // A dialog already started this visit keeps `otherText` hidden, whichever start-up ran first.
  if (!actived_) Show(otherText, true);
}

// The latch `savedOpening_` is set last, so a frame without a dialog manager or save manager
// changes nothing and the next frame tries again. Both flags must be set before SaveLevel is
// called.
void LevelNewIntro::OnFrame() {
  if (savedOpening_) return;
  DialogManager* dialog = DialogManager::Instance();
  if (!dialog || !dialog->isIntroFinished) return;
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  save->IsOpenEnd = true;
  save->IsIntroEnd = true;
  save->SaveLevel();
  save->LoadLevel();
  savedOpening_ = true;
}

void LevelNewIntro::SetActived() {
  actived_ = true;
  Show(otherText, false);
  if (DialogManager* dialog = DialogManager::Instance())
    dialog->Init("Intro", IntroDialog);
  else
    Log::Error("LevelNewIntro on " + Object().Path() + ": no DialogManager, the opening dialog is not told");
  Show(introBG, true);
}

// Leaves `actived_` and `savedOpening_` as they are, so putting the dialog away does not make
// OnFrame save a second time.
void LevelNewIntro::SetDeactived() {
  if (DialogManager* dialog = DialogManager::Instance()) dialog->UnInit();
  Show(introText, false);
  Show(otherText, true);
  Show(introBG, false);
}

void LevelNewIntro::PlayTypping() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Typing);
}

// The strings are the names scene data uses, so renaming one breaks the scenes that set or call
// it.
void LevelNewIntro::Declare(Declaration<LevelNewIntro>& d) {
  d.Field("introBG", &LevelNewIntro::introBG)
      .Field("introText", &LevelNewIntro::introText)
      .Field("otherText", &LevelNewIntro::otherText)
      .Field("IntroDialog", &LevelNewIntro::IntroDialog)
      .Operation("SetActived", &LevelNewIntro::SetActived)
      .Operation("SetDeactived", &LevelNewIntro::SetDeactived)
      .Operation("PlayTypping", &LevelNewIntro::PlayTypping)
      .Operation("SetFinished", &LevelNewIntro::SetFinished)
      .Operation("SetFinishedFalse", &LevelNewIntro::SetFinishedFalse);
}

SW_COMPONENT(LevelNewIntro)

static const bool flagsReset = RunStatics::Register([] { LevelNewIntro::isFinished = false; });

}  // namespace sw
