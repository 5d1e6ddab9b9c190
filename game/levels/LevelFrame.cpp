#include "game/levels/LevelFrame.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RichLabel.h"
#include "game/building/Building.h"
#include "game/building/CursorManager.h"
#include "game/building/ResourceManager.h"
#include "game/cards/CardStorePref.h"
#include "game/cards/ReadId.h"
#include "game/defence/HealthSystem.h"
#include "game/language/DialogManager.h"
#include "game/services/AudioManager.h"

namespace sw {

namespace {

constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr float kCardFade = 0.1f;

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
  for (const Ref<SceneObject>& o : objects) Show(o, shown);
}

bool Shown(const Ref<SceneObject>& object) {
  SceneObject* o = object.Get();
  return o && o->ActiveSelf();
}

// Sets the offset outright, so repeated calls end at the same place; the AreaPerSpot levels add
// and subtract instead.
void SetOffsetY(const Ref<Collider>& shape, float y) {
  if (Collider* c = shape.Get()) c->offset.y = y;
}

float PlaneDistance(Vec3 a, Vec3 b) { return Vec2::Distance(a.XY(), b.XY()); }

}  // namespace

const ColorBlock& LevelFrame::StrongCardColors() {
  static const ColorBlock colors{kYellow, kYellow, kRed, kYellow, kGreen, 1, kCardFade};
  return colors;
}

const ColorBlock& LevelFrame::CardFiveColors() {
  static const ColorBlock colors{kRed, kRed, kRed, kRed, kRed, 1, kCardFade};
  return colors;
}

void LevelFrame::ReportOnce(Fault fault, const std::string& message, LogLevel level) {
  // Each fault is one bit, so a test that fails in every frame logs once. Messages that share a
  // fault, as two do with kNoCardStore, count as one.
  if (reported_ & fault) return;
  reported_ |= fault;
  Log::Write(level, Object().Path() + ": " + message);
}

// --- start-up

void LevelFrame::OnStart() {
  MoveAreasAway();
  // The cursor manager lives through the run: the point a collector marked in an earlier level would
  // clean this level's spots near it for nothing.
  if (CursorManager* cursor = CursorManager::Instance()) cursor->pos = CursorManager::noPoint;

  Show(successpanel, false);
  isStarOne = isStarTwo = isStarThree = false;
  Show(textOne, false);

  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(rules_.music);
  }

  SetUpDeck();

  ShowAll(descriptionPanel, false);
  ShowAll(buildingDspPanel, false);
  ShowAll(buttonPanel, false);
  ShowAll(startWithPlay, false);
  Flags().onlyOnce = true;
  Show(Ghost, false);
  Show(BuildingManager, false);
  StartIntroduction();
}

void LevelFrame::MoveAreasAway() {
  switch (rules_.pollution) {
    case LevelPollution::Collector:
      SetOffsetY(canPlace, areaAwayY);
      break;
    case LevelPollution::TwoAreas:
      SetOffsetY(FirstWater, areaAwayY);
      SetOffsetY(SecondWater, areaAwayY);
      break;
    case LevelPollution::AreaPerSpot:
      // These levels lower each area from where the scene put it, and raise it back by as much.
      for (const Ref<Collider>& shape : Water)
        if (Collider* c = shape.Get()) c->offset.y += areaAwayY;
      break;
  }
}

void LevelFrame::SetUpDeck() {
  CardStorePref* store = CardStorePref::Instance();
  if (!store) {
    ReportOnce(kNoCardStore, "no CardStorePref, the skill buttons keep their scene look");
    return;
  }
  store->GetCard();
  for (const auto& [id, level] : store->loadPlayerCards) {
    auto state = store->stateCard.find(id);
    // Cards outside the deck are passed over. The rest keep the order of loadPlayerCards, which
    // fixes both their slots and their description numbers.
    if (state == store->stateCard.end() || state->second != CardState::Deck) continue;
    // A card file from another version of the game may name a card the catalogue no longer has.
    if (CardPtr card = store->FindCard(id))
      cards.push_back(std::move(card));
    else
      ReportOnce(kMissingCard,
                 "card " + std::to_string(id) + " of the deck is not in the catalogue; skipped");
  }

  // The members refer to the controller class's static flags, so the writes below outlast this
  // local object.
  LevelClassFlags flags = Flags();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = *cards[i];
    if (i < skills.size() && skills[i])
      DressSkillSlot(i, card);
    else
      ReportOnce(kDeckBeyondSlots, "the deck holds " + std::to_string(cards.size()) + " cards but only " +
                                       std::to_string(skills.size()) +
                                       " skill slots; the rest get no button");
    if (card.id == 11) flags.isCard11 = true;
    if (card.id == 5) flags.isCard5 = true;
    // Added even for a card without a slot, so that description[i] belongs to cards[i].
    description.push_back(card.cardEffect);
  }
}

void LevelFrame::DressSkillSlot(std::size_t slot, const Card& card) {
  Picture& picture = *skills[slot];
  picture.sprite = card.tImage;
  if (ReadId* readId = picture.Object().GetComponentInParent<ReadId>()) readId->id = card.id;
  Selectable* button = picture.Object().GetComponentInParent<Selectable>();
  if (!button) return;
  // The order matters for card 11: being above 6 it first gets the strong colors, then the
  // card-five ones. Card 8 keeps the strong colors, and card 3 the look of the scene.
  if (card.id > 6) button->colors = StrongCardColors();
  if (card.id == 5 || card.id == 11) button->colors = CardFiveColors();
}

void LevelFrame::StartIntroduction() {
  DialogManager* dialog = DialogManager::Instance();
  if (!dialog) {
    ReportOnce(kNoDialog, "no DialogManager; the introduction ends with the right mouse button only");
    Show(IntroPanel, true);
    return;
  }
  // HandOver reads this flag; left true by an earlier dialog, it would close the introduction in
  // the first frame.
  dialog->isIntroFinished = false;
  dialog->isBEfinished = true;
  Show(IntroPanel, true);
  // Without its content the player would be restarted on nothing (and another dialog cut short).
  if (!IntroDialog) {
    ReportOnce(kNoIntroDialog, "no IntroDialog; the introduction ends with the right mouse button only");
    return;
  }
  dialog->Init("Intro", IntroDialog);
}

// --- the frame

void LevelFrame::OnFrame() {
  const bool levelOneOrder = rules_.pollution == LevelPollution::Collector;
  if (!levelOneOrder) {
    CleanSpots();
    TestWater();
  }
  RunClock();
  Beep();
  Release();
  HandOver();
  TestWin();
  TestClimate();
  if (levelOneOrder) TestWater();
  if (rules_.canFail) TestFail();
  TestDefence();
  TestDeadEnd();
}

void LevelFrame::CleanSpots() {
  CursorManager* cursor = CursorManager::Instance();
  if (!cursor) {
    ReportOnce(kNoCursor, "no CursorManager, so no cleaning point: the water cannot be cleaned");
    return;
  }
  const Vec3 point = cursor->pos;
  // Counts the entries of the list, hidden and empty ones included, so cleaning a spot does not
  // change the case chosen below.
  const std::size_t n = pollutedWater.size();
  for (std::size_t i = 0; i < n; ++i) {
    SceneObject* spot = pollutedWater[i].Get();
    if (!spot) continue;
    const float distance = PlaneDistance(point, spot->Position());
    if (rules_.pollution == LevelPollution::TwoAreas) {
      if (distance >= levelTwoReach) continue;
      if (n == 2 || n == 3) {
        spot->SetActive(false);
        if (i == 0) {
          SetOffsetY(FirstWater, firstWaterOpenY);
          isWaterOneClear = true;
        } else if (i == 1) {
          SetOffsetY(SecondWater, secondWaterOpenY);
          isWaterOneClear = false;
        }
      } else if (n == 1) {
        // One spot opens both areas, one in each frame the cleaning point stays on it.
        spot->SetActive(false);
        // Starting from false, the first frame opens FirstWater and the next one SecondWater. The
        // spot is already hidden by then, which is why hidden spots are not skipped in this
        // branch.
        if (isWaterOneClear) {
          SetOffsetY(SecondWater, secondWaterOpenY);
          isWaterOneClear = false;
        } else {
          SetOffsetY(FirstWater, firstWaterOpenY);
          isWaterOneClear = true;
        }
      }
    } else {
      // A hidden spot is skipped because the raise below is relative: a second one would push the
      // area past its place in the scene.
      if (distance >= spotReach || !spot->ActiveSelf()) continue;
      if (i >= Water.size() || !Water[i]) {
        ReportOnce(kShortWater,
                   "spot " + std::to_string(i) + " of pollutedWater has no area in Water; not cleaned");
        continue;
      }
      spot->SetActive(false);
      // Undoes MoveAreasAway: an area placed at 2 was moved to 2 + areaAwayY and is now back at 2.
      Water[i]->offset.y -= areaAwayY;
    }
  }
}

void LevelFrame::TestWater() {
  switch (rules_.pollution) {
    case LevelPollution::Collector: {
      ResourceManager* resources = ResourceManager::Instance();
      if (!resources) {
        ReportOnce(kNoResources, "no ResourceManager, so the water cannot be cleaned");
        return;
      }
      if (!resources->isWaterClear) return;
      PlaySound(SoundEffect::UISelect);
      ShowAll(pollutedWater, false);
      isStarTwo = true;
      SetOffsetY(canPlace, levelOneOpenY);
      return;
    }
    case LevelPollution::TwoAreas:
      // Both tags must count zero in the same frame; once given, the star is not taken back here.
      if (CountShown("water") == 0 && CountShown("water2") == 0) isStarTwo = true;
      return;
    case LevelPollution::AreaPerSpot:
      if (CountShown("water") == 0) isStarTwo = true;
      return;
  }
}

bool LevelFrame::ClockRunning() const { return !Shown(IntroPanel); }

void LevelFrame::RunClock() {
  // The level's clock stands still while the introduction shows and follows the game speed.
  if (ClockRunning()) timer += DeltaTime();
}

void LevelFrame::Beep() {
  if (timer > beepFrom && timer < beepTo) PlaySound(SoundEffect::Beep);
}

void LevelFrame::Release() {
  const bool cardFive = Flags().isCard5;
  for (const LevelRelease& release : rules_.releases) {
    // Strictly later: a release at 30 s waits until the timer has passed 30. Entries already due
    // are gone through again in each frame, so the table needs no order and no record of what has
    // come.
    if (!(timer > release.time)) continue;
    if (release.index < 0 || std::size_t(release.index) >= Mouse.size()) {
      ReportOnce(kShortMouse, "Mouse holds " + std::to_string(Mouse.size()) + " enemies, the releases need " +
                                  std::to_string(release.index + 1) + "; the missing ones never come");
      continue;
    }
    SceneObject* enemy = Mouse[release.index].Get();
    if (!enemy) continue;
    enemy->SetActive(true);
    // With card 5 a marked enemy, such as index 2 at 45 s in level four, is removed as it appears,
    // and TestDefence then counts it as gone.
    if (release.cardFive && cardFive) GetWorld().Destroy(enemy);
  }
}

void LevelFrame::HandOver() {
  DialogManager* dialog = DialogManager::Instance();
  const bool ended = dialog && dialog->isIntroFinished;
  if (!ended && !GetWorld().Get<Input>().GetMouseButtonDown(1)) return;
  Show(BuildingManager, true);
  Show(Ghost, true);
  ShowAll(startWithPlay, true);
  Flags().onlyOnce = false;
  if (Shown(IntroPanel)) {
    ShowAll(buttonPanel, true);
    Show(textOne, true);
    Show(IntroPanel, false);
  }
}

void LevelFrame::TestWin() {
  if (!(isStarOne && isStarTwo && isStarThree)) return;
  SaveManager* save = SaveManager::Instance();
  if (!save) {
    ReportOnce(kNoSave, "no SaveManager: the win is shown but not recorded");
  } else if (rules_.endFlag && !(save->*rules_.endFlag)) {
    // The end flag goes in before the save, so a level's first win is written once.
    save->*rules_.endFlag = true;
    // The end flag guards this block: the stars can hold for many frames, and without it each of
    // them would add starsPerWin again.
    if (rules_.starRecord) save->*rules_.starRecord = starsPerWin;
    const int stars =
        rules_.setsStars ? starsPerWin : Preferences::GetInt(SaveManager::starsKey) + starsPerWin;
    Preferences::SetInt(SaveManager::starsKey, stars);
    save->SaveLevel();
    save->LoadLevel();
  }
  Show(successpanel, true);
}

void LevelFrame::TestClimate() {
  if (rules_.climateLatches) {
    // One regulator is enough here, whatever regulatorsNeeded says, and the star stays once won.
    if (CountShown("Regulator") == 0) return;
    PlaySound(SoundEffect::UISelect);
    Show(rainEffect, false);
    isStarOne = true;
    return;
  }
  // Judged anew each frame: where two are needed, going from two to one takes the star back.
  if (CountShown("Regulator") >= rules_.regulatorsNeeded) {
    Show(rainEffect, false);
    isStarOne = true;
  } else {
    isStarOne = false;
  }
}

void LevelFrame::TestFail() {
  SceneObject* base = GetWorld().FindWithTag("base");
  bool lost = !base;
  if (base) {
    if (HealthSystem* health = base->GetComponent<HealthSystem>())
      lost = health->IsDead();
    else
      ReportOnce(kBaseWithoutHealth,
                 "the base \"" + base->Path() + "\" has no HealthSystem; it cannot be lost");
  }
  if (lost) Fail(baseLostReason);
}

void LevelFrame::Fail(const char* reason) {
  // The first reason stays: a base that falls after the Power ran out does not rewrite the panel.
  if (failReason.empty()) {
    failReason = reason;
    // In English: the language manager turns the label into the language shown.
    if (Label* line = failLine.Get()) line->SetText(failReason);
  }
  Show(failPanel, true);
}

void LevelFrame::TestDeadEnd() {
  // A level already won stays won, whatever is lost behind its panel.
  if (!failReason.empty() || Shown(successpanel) || CanStillBeWon()) {
    deadEndTime_ = 0;
    return;
  }
  deadEndTime_ += DeltaTime();
  if (deadEndTime_ >= deadEndFor) Fail(deadEndReason);
}

bool LevelFrame::CollectorWillClean() {
  GetWorld().FindAllWithTag("collector", found_);
  if (found_.empty()) return false;
  // Level one's collector clears the whole sewage with its pay-out; elsewhere one standing on a spot
  // still shown clears that spot when its time is up.
  if (rules_.pollution == LevelPollution::Collector) return true;
  const float reach = rules_.pollution == LevelPollution::TwoAreas ? levelTwoReach : spotReach;
  for (SceneObject* collector : found_)
    for (const Ref<SceneObject>& ref : pollutedWater)
      if (SceneObject* spot = ref.Get(); spot && spot->ActiveSelf() &&
                                         PlaneDistance(collector->Position(), spot->Position()) < reach)
        return true;
  return false;
}

bool LevelFrame::CanStillBeWon() {
  if (!ClockRunning()) return true;
  // The enemies go by themselves in time (killed or at the base); only the objectives that need a
  // building can close the way.
  const bool needsRegulator =
      rules_.climateLatches ? !isStarOne : CountShown("Regulator") < rules_.regulatorsNeeded;
  const bool needsCollector = !isStarTwo && !CollectorWillClean();
  if (!needsRegulator && !needsCollector) return true;

  for (const CardPtr& card : cards)
    if (card && card->id == powerCard) return true;

  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return true;  // nothing to judge by (logged by the water test in level one)
  std::vector<const Building*>& standing = standing_;
  standing.clear();
  buildings_.Visit(GetWorld(), false, [&standing](SceneObject& o) {
    if (const Building* b = o.GetComponent<Building>(); b && b->buildingType) standing.push_back(b);
  });

  if (!catalogue_) catalogue_ = BuildingTypeListSO::Load(GetWorld());
  if (!catalogue_) return true;
  const SaveManager* save = SaveManager::Instance();
  const bool buffFive = save && save->isBuffFive;
  for (const std::shared_ptr<BuildingTypeSO>& type : catalogue_->list) {
    if (!type) continue;
    const ResourceAmonut& cost = type->constructResourceArray;
    const ResourceTypeSO* kind = cost.resourceType.get();
    std::int64_t reachable = resources->GetResourceAmount(kind);
    for (const Building* b : standing) {
      const ResourceGeneratorData& makes = b->buildingType->resourceGeneratorData;
      if (makes.resourceType.get() == kind && makes.timerMax > 0) return true;  // income is coming
      const ResourceAmonut& paid = b->buildingType->constructResourceArray;
      if (paid.resourceType.get() == kind) reachable += Building::Refund(paid.amonut);
    }
    if (reachable >= ResourceManager::EffectiveCost(cost, buffFive)) return true;
  }
  return false;
}

void LevelFrame::TestDefence() {
  // Every enemy of the level gone: killed, or removed at the end of its path. An empty list leaves the
  // flag as it was.
  for (const Ref<SceneObject>& enemy : Mouse) {
    // Enemies still waiting for their release fill their entries too, so the star cannot come
    // while one has yet to appear.
    if (enemy.Get()) {
      isStarThree = false;
      return;
    }
    isStarThree = true;
  }
}

// --- bound operations

void LevelFrame::PlayTypping() { PlaySound(SoundEffect::Typing); }

void LevelFrame::ShowPanel(const std::vector<Ref<SceneObject>>& panel, const std::string& text,
                           const char* what) {
  if (panel.size() < 2) {
    ReportOnce(kShortPanel, std::string(what) + " needs a frame and a label object");
    return;
  }
  Show(panel[0], true);
  if (SceneObject* holder = panel[1].Get())
    if (RichLabel* label = holder->GetComponent<RichLabel>()) label->SetText(text);
  Show(panel[1], true);
}

void LevelFrame::BuildingDescription(int id) {
  CardStorePref* store = CardStorePref::Instance();
  if (!store) {
    ReportOnce(kNoCardStore, "no CardStorePref, no building descriptions");
    return;
  }
  std::optional<std::string> tip = store->BuildingTip(id);
  if (!tip) {
    ReportOnce(kNoBuildingText,
               "building " + std::to_string(id) + " has no name or description in the card data");
    return;
  }
  ShowPanel(buildingDspPanel, *tip, "buildingDspPanel");
}

void LevelFrame::DisableBuildings() { ShowAll(buildingDspPanel, false); }

void LevelFrame::SkillDescription(int id) {
  // id is a position in the deck, not a card id: 0 asks for the effect of cards[0].
  if (id < 0 || std::size_t(id) >= description.size()) {
    // A deck of fewer than three cards (a level started without one) leaves buttons a player can point at.
    ReportOnce(kSkillBeyondDeck, "skill button " + std::to_string(id) + " has no card of the deck",
               LogLevel::Warning);
    return;
  }
  ShowPanel(descriptionPanel, description[id], "descriptionPanel");
}

void LevelFrame::DisableDescrip() { ShowAll(descriptionPanel, false); }

void LevelFrame::PlaySound(SoundEffect effect) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}

int LevelFrame::CountShown(const char* tag) {
  // found_ is a member buffer shared by the calls; callers use only the count.
  GetWorld().FindAllWithTag(tag, found_);
  return int(found_.size());
}

}  // namespace sw
