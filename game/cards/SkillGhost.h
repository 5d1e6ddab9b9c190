// SkillGhost: casts the deck's skills in a level. Each skill button's click is bound to SkillShoot with
// the button itself; the button's ReadId names the card, its Image's fill amount is its charge (20 s from
// empty to full) and its child Picture shows the card, half transparent while charging.
//
//   { "object": "SkillGhost", "call": "SkillGhost.SkillShoot", "arg": { "object": "." } }
//
// Cards: 1 halves every enemy's speed for 3 s; 2 runs the generators' timers at double speed for 3 s; 3
// slows hit enemies to 0.2 for 8 s (in Enemy::DealDamage); 4 adds 20 to the output of solar and wind
// stations for 8 s; 6 and 12 hand the building ghost the defence holder and the shoot centre (no charge,
// once per scene each); 7 hits every enemy in four pulses; 8 adds 50 Power; 9 makes tank guns fire five
// times as often for 3 s; 10 halves the speed of the enemies present for 5 s and hits them in four pulses;
// 5 and 11 cast nothing. A running skill advances in the frame step, from its first frame after the tap.
//
// A pulse lands in each frame whose skill timer lies inside one of four windows of 0.01 s, open at both
// ends: the first (from 0) is never met, and a frame step may step over any other or land in one twice.
//
// Skills 4 and 9 undo their change on the buildings present when they end, whichever those are: a station
// built meanwhile loses 20 it never had, a gun built meanwhile keeps five times its delay.
//
// Slows share one record of each enemy's speed before any slow: a second slow records only enemies not yet
// recorded, and an enemy gets its own speed back when the last slow holding it ends (so skill 1 within
// skill 10, or the other way round, never leaves an enemy slowed for good).
//
// A tagged building without the component a skill works on is skipped and logged once per scene, so one
// slip in the data cannot stop the other skills; enemies destroyed meanwhile are skipped.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/render/SpriteRenderer.h"
#include "game/building/BuildingGhost.h"
#include "game/building/ResourceTypeSO.h"

namespace sw {

class PathFollowerBase;
class ResourceGenerator;
class SkillEffects;

class SkillGhost : public Component {
 public:
  static constexpr float rechargeRate = 0.05f;  // of a full charge per second
  static constexpr Color chargingColor{1, 1, 1, 0.5f};
  static constexpr Color chargedColor{1, 1, 1, 1};
  static constexpr Color shownColor{1, 1, 1, 0.5f};
  static constexpr Color hiddenColor{1, 1, 1, 0};
  static constexpr float oneDuration = 3, twoDuration = 3, threeDuration = 8, fourDuration = 8,
                         sevenDuration = 3, nineDuration = 3, tenDuration = 5;
  static constexpr std::int32_t fourBonus = 20;
  static constexpr std::int32_t eightGain = 50;
  static constexpr float nineFaster = 0.2f, nineSlower = 5;
  static constexpr float slowFactor = 0.5f;
  // Damage pulses: game time since the skill's first frame, each window open at both ends.
  struct Window {
    float from, to;
  };
  static constexpr std::array<Window, 4> pulseWindows{{{0, 0.01f}, {0.5f, 0.51f}, {1, 1.01f}, {1.5f, 1.51f}}};
  static constexpr std::array<std::int32_t, 4> sevenPulses{5, 10, 20, 5};
  static constexpr std::array<std::int32_t, 4> tenPulses{10, 10, 5, 10};
  static constexpr const char* enemyTag = "Enemy";
  static constexpr const char* defenseHolderTag = "defenseholder";
  static constexpr const char* shootCenterTag = "shootcenter";

  static inline Ref<SkillGhost> Instance;  // named for other code; nothing sets or reads it
  bool isCardOne = false;
  bool isCardTwo = false;
  static inline bool isCardThree = false;  // skill 3 is in effect (its 8 seconds are running); run-wide
  bool isCardFour = false;
  bool isCardSeven = false;
  bool isCardEight = false;
  bool isCardNine = false;
  bool isCardTen = false;
  Ref<SpriteRenderer> spriteRender;
  std::int32_t id = 0;
  Ref<BuildingGhost> buildingGhost;
  bool OneOnlyOnce = false;  // a defence holder has existed in this scene: skill 6 is spent
  bool TwoOnlyOnce = false;  // a shoot centre has existed in this scene: skill 12 is spent
  std::vector<Ref<SceneObject>> allSkill;
  std::shared_ptr<ResourceTypeSO> power;
  float TimerTen = 0, TimerNine = 0, TimerEight = 0, TimerSeven = 0, TimerFour = 0, TimerThree = 0,
        TimerTwo = 0, TimerOne = 0;
  bool onlyOneOne = true, onlyTwoOne = true, onlyThreeOne = true, onlyFourOne = true, onlySevenOne = true,
       onlyEightOne = true, onlyNineOne = true, onlyTenOne = true;

  void SkillShoot(SceneObject* obj);
  void Hide();
  void Show(const std::string& ghostSprite);
  Vec3 GetMouseWorldPosition() const;

  // The speed an enemy had before the slows holding it now, when one does.
  bool RecordedSpeed(const SceneObject& enemy, float& speed) const;

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<SkillGhost>& d) {
    d.Field("buildingGhost", &SkillGhost::buildingGhost)
        .Field("allSkill", &SkillGhost::allSkill)
        .Field("power", &SkillGhost::power)
        .Operation("SkillShoot", &SkillGhost::SkillShoot)
        .Operation("Hide", &SkillGhost::Hide)
        .Operation("Show", &SkillGhost::Show);
  }

 private:
  enum class Step { First, Running, Ended };
  // Which slows hold a recorded enemy.
  enum SlowBy : std::uint8_t { ByOne = 1, ByTen = 2 };
  struct Slowed {
    Ref<PathFollowerBase> enemy;
    float speed = 0;  // before any slow
    std::uint8_t by = 0;
  };

  // The first frame sets the timer to 0; later frames add t and end the skill once past `duration`.
  static Step Advance(bool& running, bool& firstFrame, float& timer, float duration, float t);

  // The building's generator, or null (reported once per tag).
  ResourceGenerator* GeneratorOf(const SceneObject& building, const char* tag);
  void AddProduce(std::int32_t amount, bool first);
  void RunGenerators(float t);
  void ScaleGunDelays(float factor, bool first);
  void Slow(SlowBy by);
  void HoldSlow(SlowBy by);
  void EndSlow(SlowBy by);
  void MarkSlowedByThree();
  void Pulses(float timer, const std::array<std::int32_t, 4>& amounts, int skill);
  void HitEveryEnemy(std::int32_t amount);
  void AddPower();
  void Recharge(float t);

  // The cards that cast from a full charge, and setting one running from its next frame step.
  static bool Chargeable(int skill);
  void Arm(int skill);
  SkillEffects* Effects() const;
  void ReportOnce(const std::string& what, const std::string& message);

  std::vector<Slowed> slowed_;
  std::vector<Ref<PathFollowerBase>> slowedByThree_;
  std::vector<SceneObject*> found_;  // this frame's query results
  std::vector<std::string> reported_;
};

}  // namespace sw
