/*
 * Steps a dialog through a typewriter text box, press by press. Init picks the box by tag, keeps
 * the content and starts at the first line; from then on OnFrame turns a press into either
 * completing the current line or starting StartDialog for the next. `index` ties them together:
 * StartDialog raises it and the press handlers compare it with line counts. Whether the current
 * line is done is kept in a static flag of the scene's controller, passed by reference.
 */
#include "game/language/DialogManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/language/LanguageManager.h"
#include "game/levels/BELevelText.h"
#include "game/levels/IntroController.h"
#include "game/levels/LevelFiveController.h"
#include "game/levels/LevelFourController.h"
#include "game/levels/LevelNewIntro.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/LevelSixController.h"
#include "game/levels/LevelThreeController.h"
#include "game/levels/LevelTwoController.h"
#include "game/persistence/SaveManager.h"

namespace sw {

namespace {

constexpr const char* kTitleScene = "TitleScene";
constexpr const char* kIntroScene = "IntroScene";
constexpr const char* kEndScene = "EndScene";
constexpr const char* kPreparationScene = "BELevelOne";
constexpr const char* kOpenScene = "OpenScene";
constexpr const char* kBackgroundCanvas = "BackgroundCanvas";

// The story scenes end on fixed lines: the "BETEXT" part after its second, the scene after the fifth
// ("IntroScene") or third ("EndScene") line of the main part.
constexpr std::int32_t kBeforeIntroLines = 2;
constexpr std::int32_t kIntroSceneLines = 5;
constexpr std::int32_t kEndSceneLines = 3;

// Only the start of a press counts. A held button would otherwise complete a line and start the
// next on successive frames.
bool PressedThisFrame(const World& world) {
  const Input* input = world.TryGet<Input>();
  if (!input) return false;
  if (input->GetMouseButtonDown(0)) return true;
  return input->TouchCount() > 0 && input->GetTouch(0).phase == TouchPhase::Began;
}

}  // namespace

void DialogManager::Init(const std::string& name, std::shared_ptr<DialogContent> dialogContent) {
  const char* tag = name == beforeIntroName ? beforeIntroTag : textTag;
  textObject = GetWorld().FindWithTag(tag);
  if (!textObject)
    Log::Warning("DialogManager: no shown text box tagged \"" + std::string(tag) + "\" in " +
                 GetWorld().ActiveSceneName() + "; the dialog runs without showing its lines");
  if (!dialogContent)
    Log::Warning("DialogManager: \"" + name + "\" was started without a dialog content in " +
                 GetWorld().ActiveSceneName() + "; it has no lines and ends at once");
  // Kept before the move below, since Advance and ChineseLines read it on later presses.
  DContent = dialogContent;
  BeginDialog(std::move(dialogContent));
}

void DialogManager::BeginDialog(std::shared_ptr<DialogContent> content) {
  TakeTextBox(textObject.Get());
  if (textObject && !typewriter)
    Log::Warning("DialogManager: the text box " + textObject->Path() +
                 " has no Typewriter; the dialog runs without showing its lines");
  index = 0;
  if (content)
    StartRoutine(StartDialog(content->CNdialogList, content->ENdialogList));
  else
    StartRoutine(StartDialog({}, {}));
}

// Changes the box only: `index` and DContent stay, so a later Advance goes on in the same dialog
// at the same line.
void DialogManager::UnInit() {
  // By this object's own name, not the last Init's: the managers' object is never named "beforeIntro", so
  // this takes the "TEXT" box.
  const char* tag = Object().Name() == beforeIntroName ? beforeIntroTag : textTag;
  textObject = GetWorld().FindWithTag(tag);
  TakeTextBox(textObject.Get());
}

// A null box clears both references. TypeLine and CompleteLine then do nothing, while StartDialog
// still counts its lines.
void DialogManager::TakeTextBox(SceneObject* box) {
  text = box ? box->GetComponent<RichLabel>() : nullptr;
  typewriter = box ? box->GetComponent<Typewriter>() : nullptr;
}

// Shows at most one line per run. The lists are taken by value so that the routine owns its lines
// even if DContent is replaced.
Routine DialogManager::StartDialog(std::vector<std::string> cnDialogs, std::vector<std::string> enDialogs) {
  // The language is asked for every line, so a switch shows from the next one.
  const LanguageManager* language = LanguageManager::Instance();
  const bool chinese = language && language->CurrentLanguage == LanguageOption::Chinese;
  if (!chinese && typewriter) typewriter->delayPerCharacter = englishDelayPerCharacter;
  const std::vector<std::string>& lines = chinese ? cnDialogs : enDialogs;

  const std::int32_t i = index;
  const std::int32_t n = std::int32_t(lines.size());
  const bool introScene = GetWorld().ActiveSceneName() == kIntroScene;
  bool show = false;
  if (introScene && isIntroFinished) {
    show = true;
  } else if (!introScene || IntroController::isInit) {
    // Being asked for a line past the last one is what marks the dialog as finished.
    if (i >= n)
      isIntroFinished = true;
    else
      show = true;
  } else {
    // "IntroScene" before its main part: the "BETEXT" box shows its first lines only.
    show = i <= kBeforeIntroLines;
  }
  // A position beyond the list shows nothing and leaves `index` where it is.
  if (show && i >= 0 && i < n) {
    TypeLine(lines[size_t(i)]);
    // Now equal to the number of lines shown, which IntroClick relies on.
    ++index;
  }
  // This await is what makes the function a coroutine, as its Routine return type needs; no work
  // follows it.
  co_await NextFrame();
}

void DialogManager::Advance() {
  if (DContent)
    StartRoutine(StartDialog(DContent->CNdialogList, DContent->ENdialogList));
  else
    StartRoutine(StartDialog({}, {}));
}

void DialogManager::TypeLine(const std::string& line) {
  if (typewriter) typewriter->ShowText(line);
}

void DialogManager::CompleteLine() {
  if (typewriter) typewriter->SkipTypewriter();
}

std::int32_t DialogManager::ChineseLines() const {
  return DContent ? std::int32_t(DContent->CNdialogList.size()) : 0;
}

void DialogManager::AdvanceOrComplete(bool& lineDone, bool gate) {
  if (!gate) return;
  // `<=` lets one step go past the end: with 3 lines, `index` is 3 after the last, and the next
  // Advance finds no line and sets isIntroFinished. The Chinese count serves both languages
  // because the two lists have equal length.
  if (index <= ChineseLines() && lineDone) {
    lineDone = false;
    Advance();
  } else if (!lineDone) {
    CompleteLine();
    lineDone = true;
  }
}

void DialogManager::IntroClick(bool& lineDone, bool endScene) {
  // No return here: the same press goes on to Advance, and in "IntroScene" StartDialog then takes
  // its finished branch and may show the third line.
  if (index == kBeforeIntroLines && !IntroController::isInit && lineDone) isIntroFinished = true;
  // In "EndScene" a press with the third line done finds `index` at 3 and ends the scene's dialog
  // instead of advancing.
  if (lineDone && index == (endScene ? kEndSceneLines : kIntroSceneLines)) {
    isBEfinished = true;
    return;
  }
  if (lineDone) {
    lineDone = false;
    Advance();
  } else {
    CompleteLine();
    lineDone = true;
  }
}

// The type selects both the component to look for and the static flags to use, so a canvas without
// that controller is left alone.
template <class Controller>
void DialogManager::BackgroundCanvasLevel(SceneObject* canvas) {
  if (canvas->GetComponent<Controller>()) AdvanceOrComplete(Controller::isFinished, Controller::onlyOnce);
}

void DialogManager::OnFrame() {
  World& world = GetWorld();
  const std::string& scene = world.ActiveSceneName();
  if (scene == kTitleScene) return;
  if (!PressedThisFrame(world)) return;

  if (scene == kPreparationScene) AdvanceOrComplete(BELevelText::isFinished);
  if (scene == kIntroScene || scene == kEndScene) IntroClick(IntroController::isFinished, scene == kEndScene);
  if (scene == kOpenScene) {
    const SaveManager* save = SaveManager::Instance();
    // Leaves the whole method, so the background canvas is not looked up either.
    if (save && save->IsOpenEnd) return;  // the map has taken over
    AdvanceOrComplete(LevelNewIntro::isFinished);
  }
  if (scene == "LevelOne") AdvanceOrComplete(LevelOneController::isFinished, LevelOneController::onlyOnce);
  if (scene == "LevelTwo") AdvanceOrComplete(LevelTwoController::isFinished, LevelTwoController::onlyOnce);
  if (scene == "LevelThree")
    AdvanceOrComplete(LevelThreeController::isFinished, LevelThreeController::onlyOnce);
  // Levels four to six are known by their controller on the background canvas, whatever the scene's name.
  if (SceneObject* canvas = world.Find(kBackgroundCanvas)) {
    BackgroundCanvasLevel<LevelFourController>(canvas);
    BackgroundCanvasLevel<LevelFiveController>(canvas);
    BackgroundCanvasLevel<LevelSixController>(canvas);
  }
}

void DialogManager::Declare(Declaration<DialogManager>& d) { d.Operation("UnInit", &DialogManager::UnInit); }

SW_COMPONENT(DialogManager)

}  // namespace sw
