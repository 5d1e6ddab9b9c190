/*
 * Drives a staged story scene as a row of flag tests repeated every frame. OnStart sets the first
 * picture and starts the first dialog; after that the dialog manager's isIntroFinished and index,
 * with the finish flags set by the bound operations, decide which blocks of OnFrame run. The order
 * of the blocks matters: a flag set in a late block, such as firstFinish in block 8, reaches the
 * earlier ones only in the next frame.
 */
#include "game/levels/BELevelText.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {
namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
void Show(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
bool Shown(const SceneObject* object) { return object && object->ActiveSelf(); }
bool Shown(const Ref<SceneObject>& object) { return Shown(object.Get()); }

void Play(SoundEffect effect) {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}

// The primary button went down, or the first touch began, in this frame.
bool Tapped(const Input& input) {
  // GetTouch(0) is read only when a touch exists, so the count test must stay in front of it.
  return input.GetMouseButtonDown(0) ||
         (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began);
}

}  // namespace

SceneObject* BELevelText::StoryPicture(size_t i) {
  // Both pictures or none: with a single entry even picture 0 comes back null, so a list of one is
  // left untouched.
  if (introCG.size() >= 2) return introCG[i].Get();
  if (!reportedPictures_)
    Log::Error("BELevelText on " + Object().Path() + ": introCG needs two story pictures, it has " +
               std::to_string(introCG.size()) + "; the pictures stay as they are");
  reportedPictures_ = true;
  return nullptr;
}

void BELevelText::OnStart() {
  // The five finish flags are declared fields, so scene data can preset them; only this one is
  // cleared at start.
  teamFinish = false;
  if (auto* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(BackgroundMusic::IntroScene);
  }

  for (auto* hidden : {&introTextTwo, &introTextThree, &introTextThreeEN, &teamSelect}) Show(*hidden, false);
  Show(StoryPicture(0), true);
  for (auto* hidden : {&introCG2, &introTextFour, &blackCard, &cardSystem, &cardPool, &deckInfo, &deckChoice})
    Show(*hidden, false);
  for (auto& panel : panelAndHover) Show(panel, true);

  if (!IntroDialog || !OtherDialog)
    Log::Error("BELevelText on " + Object().Path() + ": no " + (IntroDialog ? "OtherDialog" : "IntroDialog") +
               "; that dialog shows nothing");
  if (auto* dialog = DialogManager::Instance()) {
    // Set before the first frame: a leftover true would make block 8 take the first dialog as
    // ended at once.
    dialog->isIntroFinished = false;
    dialog->isBEfinished = true;
    dialog->Init("Intro", IntroDialog);
  } else {
    Log::Error("BELevelText: no DialogManager, the story cannot be told");
  }
  if (auto* save = SaveManager::Instance()) save->LoadLevel();
}

void BELevelText::OnFrame() {
  DialogManager* dialog = DialogManager::Instance();
  SaveManager* save = SaveManager::Instance();
  auto poolDone = [save] { return save && save->IsPoolFinshed; };
  auto ended = [dialog] { return dialog && dialog->isIntroFinished; };
  auto index = [dialog] { return dialog ? dialog->index : 0; };

  // 1. The pool is saved: on to the deck explanation and the deck choice.
  if (ended() && firstFinish && cardFinish && poolFinish && !deckFinish) {
    // If cardFinish stayed true, block 4 would show the card system and the pool again in this
    // same frame.
    cardFinish = poolFinish = false;
    Show(cardPool, false);
    Show(cardSystem, false);
    Show(deckInfo, true);
    Show(deckChoice, true);
  }
  // 2. A team is chosen: the second dialog.
  if (ended() && teamFinish && Shown(teamSelect) && firstFinish) {
    // This runs once because it needs teamSelect shown: it is hidden here, and block 7 does not
    // show it again once teamFinish is set. ended() has also proved that dialog is not null.
    Play(SoundEffect::Beep);
    Show(teamSelect, false);
    Show(introCG2, true);
    dialog->isIntroFinished = false;
    dialog->isBEfinished = true;
    dialog->Init("Intro", OtherDialog);
  }
  // 3. The second dialog's first line shows the card (and its sound, in every such frame).
  if (index() == 1 && firstFinish) {
    Play(SoundEffect::CardPlace);
    Show(blackCard, true);
    // Block 4 waits for this flag. Without it the end of the first dialog, which also makes
    // ended() true, would open the card pool before a team is chosen.
    cardFinish = true;
  }
  // 4. The second dialog has ended: the card system and the pool.
  if (ended() && firstFinish && cardFinish) {
    Show(introTextFour, true);
    Show(introTextTwo, false);
    Show(blackCard, false);
    Show(introCG2, false);
    for (auto& panel : panelAndHover) Show(panel, false);
    Show(cardSystem, true);
    Show(cardPool, true);
  }
  // 5. The first dialog's fourth line brings the second picture.
  if (!ended() && index() == 3 && !firstFinish) {
    // The test of firstFinish keeps the second dialog's fourth line from changing the pictures
    // again.
    if (SceneObject* first = StoryPicture(0)) first->SetActive(false);
    Show(StoryPicture(1), true);
  }
  // 6. A repeat visit: a click after the closing text goes to the deck editor.
  if (poolDone() && Shown(StoryPicture(1)) && firstFinish && Tapped(GetWorld().Get<Input>())) {
    // firstFinish is set further down, in block 8, so a click in the frame that ends the first
    // dialog is not also taken as the click that leaves the scene.
    if (auto* trans = TransManager::Instance()) trans->ChangeScene(repeatSceneName);
  }
  // 7. The first dialog has ended on a first visit: the team choice.
  if (ended() && firstFinish && !teamFinish && !poolDone()) {
    Show(StoryPicture(1), false);
    Show(introTextTwo, true);
    Show(introTextOne, false);
    Show(teamSelect, true);
  }
  // 8. The first dialog has just ended.
  if (ended() && !firstFinish) {
    firstFinish = true;
    // The save is read again before IsPoolFinshed is tested, because that flag parts a first visit
    // (block 7) from a repeat visit (block 6).
    if (save) save->LoadLevel();
    if (save && save->IsPoolFinshed && Shown(StoryPicture(1))) {
      Show(introTextOne, false);
      Show(introTextTwo, true);
      auto* language = LanguageManager::Instance();
      // Without a LanguageManager the English text is used; a language other than these two shows
      // neither text.
      LanguageOption current = language ? language->CurrentLanguage : LanguageOption::English;
      if (current == LanguageOption::Chinese) Show(introTextThree, true);
      if (current == LanguageOption::English) Show(introTextThreeEN, true);
    }
  }
}

void BELevelText::PlayTypping() { Play(SoundEffect::Typing); }

void BELevelText::Declare(Declaration<BELevelText>& d) {
  d.Field("introCG", &BELevelText::introCG)
      .Field("teamSelect", &BELevelText::teamSelect)
      .Field("introTextOne", &BELevelText::introTextOne)
      .Field("introTextTwo", &BELevelText::introTextTwo)
      .Field("introTextFour", &BELevelText::introTextFour)
      .Field("introTextThree", &BELevelText::introTextThree)
      .Field("introTextThreeEN", &BELevelText::introTextThreeEN)
      .Field("introCG2", &BELevelText::introCG2)
      .Field("blackCard", &BELevelText::blackCard)
      .Field("IntroDialog", &BELevelText::IntroDialog)
      .Field("OtherDialog", &BELevelText::OtherDialog)
      .Field("panelAndHover", &BELevelText::panelAndHover)
      .Field("cardSystem", &BELevelText::cardSystem)
      .Field("cardPool", &BELevelText::cardPool)
      .Field("deckInfo", &BELevelText::deckInfo)
      .Field("deckChoice", &BELevelText::deckChoice)
      .Field("firstFinish", &BELevelText::firstFinish)
      .Field("cardFinish", &BELevelText::cardFinish)
      .Field("poolFinish", &BELevelText::poolFinish)
      .Field("teamFinish", &BELevelText::teamFinish)
      .Field("deckFinish", &BELevelText::deckFinish)
      .Operation("PlayTypping", &BELevelText::PlayTypping)
      .Operation("SetFinished", &BELevelText::SetFinished)
      .Operation("SetFinishedFalse", &BELevelText::SetFinishedFalse)
      .Operation("SetCardPoolFinished", &BELevelText::SetCardPoolFinished)
      .Operation("SetTeamFalse", &BELevelText::SetTeamFalse)
      .Operation("SetDeckFinished", &BELevelText::SetDeckFinished);
}

SW_COMPONENT(BELevelText)

static const bool flagsReset = RunStatics::Register([] { BELevelText::isFinished = false; });

}  // namespace sw
