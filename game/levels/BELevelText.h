// BELevelText: the guided preparation before level one ("BELevelOne"). It tells the first dialog over two
// story pictures, then opens the team choice; a chosen team starts the second dialog, which leads to the
// free first card pack and then to the deck choice, whose confirmation starts level one.
// On a repeat visit (the guided pool is done: `IsPoolFinshed`) the first dialog ends in a closing text,
// and the next click moves on to the deck editor of "BBLevelOne".
//
// The scene binds its controls to the stage operations: the team's confirm control → SetTeamFalse (which
// sets `teamFinish`), the pack's save control → SetCardPoolFinished; the text box's typewriter events →
// SetFinished / SetFinishedFalse / PlayTypping, which the dialog player's one-click advance relies on.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/language/DialogContent.h"

namespace sw {

class BELevelText : public Component {
 public:
  static constexpr const char* repeatSceneName = "BBLevelOne";

  std::vector<Ref<SceneObject>> introCG;  // 0 shown first, 1 from the third line of the first dialog on
  Ref<SceneObject> teamSelect;
  Ref<SceneObject> introTextOne;
  Ref<SceneObject> introTextTwo;
  Ref<SceneObject> introTextFour;
  Ref<SceneObject> introTextThree;    // the closing text of a repeat visit, Chinese
  Ref<SceneObject> introTextThreeEN;  // and English
  Ref<SceneObject> introCG2;          // the picture behind the second dialog
  Ref<SceneObject> blackCard;         // the card shown during the second dialog
  std::shared_ptr<DialogContent> IntroDialog;
  std::shared_ptr<DialogContent> OtherDialog;
  std::vector<Ref<SceneObject>> panelAndHover;  // shown until the card system opens
  Ref<SceneObject> cardSystem;
  Ref<SceneObject> cardPool;
  Ref<SceneObject> deckInfo;
  Ref<SceneObject> deckChoice;
  bool firstFinish = false;  // the first dialog has ended
  bool cardFinish = false;   // the second dialog has reached its card
  bool poolFinish = false;   // the card pool is done
  bool teamFinish = false;   // a team has been chosen
  bool deckFinish = false;   // the deck is done

  static inline bool isFinished = false;  // the current dialog line is fully shown

  void OnStart() override;
  void OnFrame() override;

  void PlayTypping();
  void SetFinished() { isFinished = true; }
  void SetFinishedFalse() { isFinished = false; }
  void SetCardPoolFinished() { poolFinish = true; }
  // Sets `teamFinish`: a team has been chosen (the name is the scene data's).
  void SetTeamFalse() { teamFinish = true; }
  void SetDeckFinished() { deckFinish = true; }

  static void Declare(Declaration<BELevelText>& d);

 private:
  // Story picture `i`, or null (logged once) when `introCG` holds fewer than two.
  SceneObject* StoryPicture(size_t i);

  bool reportedPictures_ = false;
};

}  // namespace sw
