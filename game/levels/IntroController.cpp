/*
 * Plays a story in two parts and then leaves the scene. OnStart clears the dialog flags and starts
 * BeforeIntroDialog; OnFrame waits for isIntroFinished, swaps the panels and starts IntroDialog,
 * picks a picture by the dialog's line index, and calls LeaveScene while isBEfinished is true.
 * Whether the active scene is the closing one decides the music, the saved flag and the next
 * scene.
 */
#include "game/levels/IntroController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/language/DialogManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {

namespace {
void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

bool IntroController::EndScene() const { return GetWorld().ActiveSceneName() == endSceneName; }

void IntroController::OnStart() {
  DialogManager* dialog = DialogManager::Instance();
  // Cleared before the first frame: a leftover true would make OnFrame leave the scene at once.
  if (dialog) dialog->isBEfinished = false;
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(EndScene() ? BackgroundMusic::End : BackgroundMusic::IntroScene);
  }
  if (dialog) dialog->isIntroFinished = false;
  // isInit is static and outlives the component; left true by an earlier story, it would keep
  // OnFrame from ever starting the main part.
  isInit = false;
  if (dialog)
    dialog->Init(DialogManager::beforeIntroName, BeforeIntroDialog);
  else
    Log::Error("IntroController on " + Object().Path() + ": no DialogManager, the story cannot be told");
  Show(introSave, true);
}

void IntroController::OnFrame() {
  DialogManager* dialog = DialogManager::Instance();
  if (!dialog) return;

  if (!isInit && dialog->isIntroFinished) {
    // The first box is done: the main part goes into the "TEXT" box, which must be shown to be found.
    Show(introText, true);
    Show(introSave, false);
    dialog->Init("Intro", IntroDialog);
    isInit = true;
  }

  // isInit keeps the first part's lines from choosing pictures. Index 0 gives 0 / 4, picture 0,
  // and index 4 gives 4 / 4, picture 1; the lines between change nothing.
  if (isInit && (dialog->index == 0 || dialog->index == linesPerPicture))
    ShowStoryboard(dialog->index / linesPerPicture);

  // Repeated every frame until the scene is gone; the scene changer drops the requests while it is busy.
  if (dialog->isBEfinished) LeaveScene();
}

void IntroController::ShowStoryboard(int picture) {
  UiGraphic* shown = size_t(picture) < storyboards.size() ? storyboards[size_t(picture)].Get() : nullptr;
  if (!shown) {
    // A picture the list lacks (or an empty entry): the pictures on screen stay as they are.
    if (!reportedStoryboards_)
      Log::Warning("IntroController on " + Object().Path() + ": no story picture " + std::to_string(picture) +
                   " (storyboards has " + std::to_string(storyboards.size()) + "); the pictures stay");
    reportedStoryboards_ = true;
    return;
  }
  // The chosen picture is in this list too and is hidden with the rest, so it must be shown after
  // the loop.
  for (const Ref<UiGraphic>& board : storyboards)
    if (UiGraphic* other = board.Get()) other->Object().SetActive(false);
  shown->Object().SetActive(true);
}

void IntroController::LeaveScene() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopBGM();
  const bool endScene = EndScene();
  if (SaveManager* save = SaveManager::Instance()) {
    // Set before SaveLevel so that the save holds it; the closing scene leaves the flag as it is.
    if (!endScene) save->IsIntroEnd = true;
    save->SaveLevel();
    save->LoadLevel();
  }
  if (TransManager* trans = TransManager::Instance())
    trans->ChangeScene(endScene ? "TitleScene" : "OpenScene");
}

void IntroController::PlayTypping() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Typing);
}

void IntroController::Declare(Declaration<IntroController>& d) {
  d.Field("introSave", &IntroController::introSave)
      .Field("introText", &IntroController::introText)
      .Field("BeforeIntroDialog", &IntroController::BeforeIntroDialog)
      .Field("IntroDialog", &IntroController::IntroDialog)
      .Field("storyboards", &IntroController::storyboards)
      .Operation("PlayTypping", &IntroController::PlayTypping)
      .Operation("SetFinished", &IntroController::SetFinished)
      .Operation("SetFinishedFalse", &IntroController::SetFinishedFalse);
}

SW_COMPONENT(IntroController)

static const bool flagsReset =
    RunStatics::Register([] { IntroController::isFinished = IntroController::isInit = false; });

}  // namespace sw
