// LevelFrame: what every level controller does, written once. The six controllers (LevelOneController ...
// LevelSixController, each a LevelController<Self>) differ only in their LevelRules and in the fields their
// scenes set; the frame reads the rules and never asks which level it is.
//
// Start-up (before the first frame): the level's placement areas out of reach, music, the deck on the skill
// buttons (picture, card id, colour set, description), panels hidden, the building manager and the ghost
// hidden, the introduction dialog started. Each frame, in the level's order:
//
//   levels two to six: clean, water, clock, beep, releases, hand-over, win, climate, fail, defence
//   level one:                       clock, beep, releases, hand-over, win, climate, water, defence
//
// A test that comes after the win test counts for the win in the next frame. The level goes on behind
// the success (or fail) panel; nothing stops it.
//
// Nothing walks or wears before the hand-over: `startWithPlay` (the spawners, the timed wear) is hidden at
// start-up and shown with the building manager. And no level is left without a way out: a level that can
// no longer be won (`CanStillBeWon`, asked each frame of play, false for `deadEndFor` seconds on end)
// shows `failPanel` with its reason, as a fallen base does in the levels whose base can fall.
//
// Authoring faults (a deck larger than the slots, a building id without texts, a `Mouse` or `Water` list
// shorter than the rules use, a base without health, a missing manager) are logged once and skipped.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Selectable.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/cards/Card.h"
#include "game/defence/PlayerBuildings.h"
#include "game/language/DialogContent.h"
#include "game/persistence/SaveManager.h"
#include "game/services/BackgroundMusic.h"
#include "game/services/SoundEffect.h"

namespace sw {

class Building;

// An enemy of `Mouse` shown once the level time is past `time`. A `cardFive` entry (marked † in the design
// tables) is removed in the frame it shows when the class's deck held card 5.
struct LevelRelease {
  float time = 0;
  int index = 0;
  bool cardFive = false;
};

// How a level's polluted water is cleaned and where that opens building room.
enum class LevelPollution {
  Collector,    // level one: the collector's pay-out sets the resource manager's `isWaterClear`;
                // `pollutedWater` goes and `canPlace` comes into reach
  TwoAreas,     // level two: the cleaning point within 0.5 of a spot; spots 0 and 1 open `FirstWater`
                // and `SecondWater`; clean when nothing tagged "water" or "water2" shows
  AreaPerSpot,  // levels three to six: within 1.0 of spot i opens `Water[i]`; clean when nothing
                // tagged "water" shows
};

struct LevelRules {
  BackgroundMusic music = BackgroundMusic::LevelOneScene;
  std::span<const LevelRelease> releases;
  int regulatorsNeeded = 1;
  bool climateLatches = false;  // level one: one regulator ever built is enough, with a chime each frame
  LevelPollution pollution = LevelPollution::Collector;
  bool canFail = false;  // a lost base shows `failPanel`
  // The first win: the end flag, the level's star record (or none), and "Stars" set to 3 or raised by 3.
  bool SaveManager::*endFlag = nullptr;
  std::int32_t SaveManager::*starRecord = nullptr;
  bool setsStars = false;
};

// The class-wide flags of one controller class, as the frame writes them.
struct LevelClassFlags {
  bool& isCard5;
  bool& isCard11;
  bool& isFinished;
  bool& onlyOnce;
};

class LevelFrame : public Component {
 public:
  static constexpr int starsPerWin = 3;
  static constexpr float beepFrom = 30, beepTo = 30.01f;
  // Where level one's `canPlace` sits once the water is clean, and level two's areas once opened.
  static constexpr float areaAwayY = -30;  // below the view at every screen shape (4:3 shows 7.2 down)
  static constexpr float levelOneOpenY = -0.597f;
  static constexpr float firstWaterOpenY = 2.198f, secondWaterOpenY = -0.85f;
  static constexpr float levelTwoReach = 0.5f, spotReach = 1.0f;
  // How long a level must stay without a way to win before it ends (a building being placed spends its
  // cost a moment before it stands).
  static constexpr float deadEndFor = 2;
  // The card whose skill adds Power, again after every recharge: with it in the deck, Power always comes.
  static constexpr int powerCard = 8;
  static constexpr const char* baseLostReason = "The base was destroyed";
  static constexpr const char* deadEndReason = "No Power and no way to earn more";

  std::vector<CardPtr> cards;  // the deck, in the order of the player card file
  std::vector<Ref<Picture>> skills;
  std::vector<std::string> description;
  std::vector<Ref<SceneObject>> descriptionPanel;  // [frame, the object with the rich label]
  std::vector<Ref<SceneObject>> buildingDspPanel;  // [frame, the object with the rich label]
  std::shared_ptr<DialogContent> IntroDialog;
  Ref<SceneObject> IntroPanel;
  Ref<SceneObject> textOne;
  std::vector<Ref<SceneObject>> buttonPanel;
  Ref<SceneObject> rainEffect;
  std::vector<Ref<SceneObject>> pollutedWater;  // level one: all of it goes at once
  Ref<SceneObject> BuildingManager;
  Ref<SceneObject> Ghost;
  std::vector<Ref<SceneObject>> Mouse;
  bool isStarOne = false;
  bool isStarTwo = false;
  bool isStarThree = false;
  float timer = 0;
  Ref<SceneObject> successpanel;
  // Level one.
  Ref<Collider> canPlace;
  // Level two.
  Ref<Collider> FirstWater;
  Ref<Collider> SecondWater;
  bool isWaterOneClear = false;
  // Levels three to six.
  std::vector<Ref<Collider>> Water;
  Ref<SceneObject> failPanel;
  // Every level: the objects that only run in play, the line that says why the level was lost.
  std::vector<Ref<SceneObject>> startWithPlay;
  Ref<Label> failLine;
  std::string failReason;  // empty while the level is not lost

  void OnStart() override;
  void OnFrame() override;

  void PlayTypping();
  void BuildingDescription(int id);
  void DisableBuildings();
  void SkillDescription(int id);
  void DisableDescrip();

  // The button colours a deck card gives its skill button (ids above 6; ids 5 and 11).
  static const ColorBlock& StrongCardColors();
  static const ColorBlock& CardFiveColors();

  // What the level's displays read (the release forecast, the enemy count): the rules it runs by,
  // whether the clock runs (the introduction is over), and whether the deck's card 5 takes the
  // marked releases away.
  const LevelRules& Rules() const { return rules_; }
  bool ClockRunning() const;
  bool RemovesCardFiveReleases() { return Flags().isCard5; }

  // False once the level cannot be won whatever the player does from here: something must still be built
  // for an objective (a regulator, a collector where no standing one will clean), no Power generator stands,
  // the deck has no Power card, and the Power held plus every standing building's refund is below the
  // cheapest building. True during the introduction. Kept conservative: a way to win may exist that this
  // does not see, never the other way round.
  bool CanStillBeWon();

 protected:
  explicit LevelFrame(const LevelRules& rules) : rules_(rules) {}
  virtual LevelClassFlags Flags() = 0;

  // The fields every level's scene sets; each controller adds its own after these.
  template <class T>
  static void DeclareFrame(Declaration<T>& d) {
    d.Field("skills", &LevelFrame::skills)
        .Field("descriptionPanel", &LevelFrame::descriptionPanel)
        .Field("buildingDspPanel", &LevelFrame::buildingDspPanel)
        .Field("IntroDialog", &LevelFrame::IntroDialog)
        .Field("IntroPanel", &LevelFrame::IntroPanel)
        .Field("textOne", &LevelFrame::textOne)
        .Field("buttonPanel", &LevelFrame::buttonPanel)
        .Field("rainEffect", &LevelFrame::rainEffect)
        .Field("pollutedWater", &LevelFrame::pollutedWater)
        .Field("BuildingManager", &LevelFrame::BuildingManager)
        .Field("Ghost", &LevelFrame::Ghost)
        .Field("Mouse", &LevelFrame::Mouse)
        .Field("successpanel", &LevelFrame::successpanel)
        .Field("timer", &LevelFrame::timer)
        .Field("failPanel", &LevelFrame::failPanel)
        .Field("failLine", &LevelFrame::failLine)
        .Field("startWithPlay", &LevelFrame::startWithPlay)
        .Operation("PlayTypping", &LevelFrame::PlayTypping)
        .Operation("BuildingDescription", &LevelFrame::BuildingDescription)
        .Operation("DisableBuildings", &LevelFrame::DisableBuildings)
        .Operation("SkillDescription", &LevelFrame::SkillDescription)
        .Operation("DisableDescrip", &LevelFrame::DisableDescrip);
  }

 private:
  // Faults of the scene data, each logged once per controller.
  enum Fault : std::uint32_t {
    kNoCardStore = 1u << 0,
    kMissingCard = 1u << 1,
    kDeckBeyondSlots = 1u << 2,
    kSkillBeyondDeck = 1u << 3,
    kNoBuildingText = 1u << 4,
    kShortMouse = 1u << 5,
    kShortWater = 1u << 6,
    kBaseWithoutHealth = 1u << 7,
    kNoDialog = 1u << 8,
    kNoCursor = 1u << 9,
    kNoResources = 1u << 10,
    kNoSave = 1u << 11,
    kShortPanel = 1u << 12,
    kNoIntroDialog = 1u << 13,
  };
  void ReportOnce(Fault fault, const std::string& message, LogLevel level = LogLevel::Error);

  void MoveAreasAway();
  void SetUpDeck();
  void DressSkillSlot(std::size_t slot, const Card& card);
  void StartIntroduction();

  void CleanSpots();
  void TestWater();
  void RunClock();
  void Beep();
  void Release();
  void HandOver();
  void TestWin();
  void TestClimate();
  void TestFail();
  void TestDeadEnd();
  void Fail(const char* reason);
  bool CollectorWillClean();
  void TestDefence();

  // Shows element 0 of `panel` and writes `text` into the rich label on element 1.
  void ShowPanel(const std::vector<Ref<SceneObject>>& panel, const std::string& text, const char* what);
  void PlaySound(SoundEffect effect);
  int CountShown(const char* tag);

  const LevelRules& rules_;
  std::uint32_t reported_ = 0;
  std::vector<SceneObject*> found_;  // reused by the tag counts
  float deadEndTime_ = 0;
  PlayerBuildings buildings_;
  std::vector<const Building*> standing_;
  std::shared_ptr<BuildingTypeListSO> catalogue_;
};

}  // namespace sw
