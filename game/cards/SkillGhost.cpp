/*
 * Casts skills from button taps and runs them frame by frame. SkillShoot checks the button and its
 * charge, empties the charge and has Arm raise the skill's flags; OnFrame then advances the
 * running skills, applies and undoes their changes, and refills the buttons. Slows go through the
 * shared records in slowed_, which keep each enemy's earlier speed. The tag queries share the
 * scratch list found_, so a loop over it must not call a method that queries again.
 */
#include "game/cards/SkillGhost.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "game/building/BuildingManager.h"
#include "game/building/ResourceGenerator.h"
#include "game/building/ResourceManager.h"
#include "game/cards/ReadId.h"
#include "game/cards/SkillEffects.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/TankTurretProjectile.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollower2.h"

namespace sw {
namespace {

// Skill 4 raises the output of these two; skill 2 also runs the collector's timer.
constexpr const char* producerTags[] = {"solar", "windstation"};
constexpr const char* generatorTags[] = {"solar", "windstation", "collector"};

// An enemy's speed lives on its PathFollower, or on its PathFollower2 when it has none.
PathFollowerBase* SpeedOf(const SceneObject& enemy) {
  if (PathFollower* f = enemy.GetComponent<PathFollower>()) return f;
  return enemy.GetComponent<PathFollower2>();
}

// The result may be null. Tint and Untint ignore a null renderer, so callers pass it on unchecked.
SpriteRenderer* RendererOf(const Component* c) {
  return c ? c->Object().GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

void SkillGhost::OnStart() {
  spriteRender = GetComponent<SpriteRenderer>();
  // Needs spriteRender, so it comes after the lookup.
  Hide();
  // A button that nothing casts from is a slip in the scene, easy to miss until someone taps it.
  for (const Ref<SceneObject>& ref : allSkill) {
    SceneObject* button = ref.Get();
    if (!button) continue;
    Button* control = button->GetComponent<Button>();
    if (!control || control->onClick.Empty())
      Log::Warning("SkillGhost on \"" + Object().Path() + "\": the skill button \"" + button->Path() +
                   "\" has no click bound; bind it to SkillGhost.SkillShoot with itself");
  }
}

// Hides by colour alone: alpha 0, with the renderer and its sprite left as they are.
void SkillGhost::Hide() {
  if (SpriteRenderer* r = spriteRender.Get()) r->color = hiddenColor;
}

void SkillGhost::Show(const std::string& ghostSprite) {
  if (SpriteRenderer* r = spriteRender.Get()) {
    r->color = shownColor;
    r->sprite = ghostSprite;
  }
}

Vec3 SkillGhost::GetMouseWorldPosition() const {
  // The building manager's own conversion is used where there is one, so both agree on the
  // position. Without it, the first touch goes before the mouse.
  if (BuildingManager* manager = BuildingManager::Instance()) return manager->GetMouseWorldPosition();
  const Input& input = GetWorld().Get<Input>();
  Vec2 screen = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
  Vec3 world = Camera::ScreenToWorld(Vec3(screen, 0));
  world.z = 1;
  return world;
}

SkillEffects* SkillGhost::Effects() const { return GetComponent<SkillEffects>(); }

// `what` is the key, not the message: the first object to fail under a key is named in the log and
// later ones stay silent. This keeps checks that run every frame, as in Recharge, from flooding
// it.
void SkillGhost::ReportOnce(const std::string& what, const std::string& message) {
  if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
  reported_.push_back(what);
  Log::Error("SkillGhost on \"" + Object().Path() + "\": " + message);
}

bool SkillGhost::Chargeable(int skill) { return (skill >= 1 && skill <= 4) || (skill >= 7 && skill <= 10); }

// The only... flag makes the next Advance return First and restart the timer. A refill takes 20 s
// and the longest skill runs 8 s, which keeps one button from arming its skill again mid-run. That
// matters because a second First without an Ended between would add skill 4's bonus twice but take
// it off once.
void SkillGhost::Arm(int skill) {
  switch (skill) {
    case 1:
      isCardOne = onlyOneOne = true;
      break;
    case 2:
      isCardTwo = onlyTwoOne = true;
      break;
    case 3:
      isCardThree = onlyThreeOne = true;
      break;
    case 4:
      isCardFour = onlyFourOne = true;
      break;
    case 7:
      isCardSeven = onlySevenOne = true;
      break;
    case 8:
      isCardEight = true;
      break;  // acts once, in the next frame step
    case 9:
      isCardNine = onlyNineOne = true;
      break;
    case 10:
      isCardTen = onlyTenOne = true;
      break;
    default:
      break;
  }
}

void SkillGhost::SkillShoot(SceneObject* obj) {
  if (!obj) {
    Log::Error("SkillGhost on \"" + Object().Path() + "\": a cast from a skill button that is gone");
    return;
  }
  ReadId* readId = obj->GetComponent<ReadId>();
  if (!readId) {
    Log::Error("SkillGhost on \"" + Object().Path() + "\": the skill button \"" + obj->Path() +
               "\" has no ReadId; it casts nothing");
    return;
  }
  id = readId->id;
  // These two cards go to the building ghost and return before the charge is looked at, so they
  // need no Image on the button.
  if (id == 6 || id == 12) {
    if (id == 6 ? OneOnlyOnce : TwoOnlyOnce) return;  // that building has already stood in this level
    BuildingGhost* ghost = buildingGhost.Get();
    if (!ghost) {
      Log::Error("SkillGhost on \"" + Object().Path() + "\": no buildingGhost to hand card " +
                 std::to_string(id) + " to");
      return;
    }
    (id == 6 ? ghost->isSenderOne : ghost->isSenderTwo) = true;
    if (SkillEffects* effects = Effects()) effects->Cast(id);
    return;
  }
  if (!Chargeable(id)) return;  // 5, 11 and unknown ids cast nothing
  Image* charge = obj->GetComponent<Image>();
  if (!charge) {
    Log::Error("SkillGhost on \"" + Object().Path() + "\": the skill button \"" + obj->Path() +
               "\" has no Image for its charge; it casts nothing");
    return;
  }
  if (charge->fillAmount < 1) return;
  if (Picture* picture = obj->GetComponentInChildren<Picture>(true)) picture->color = chargingColor;
  // All the checks that can refuse the tap come before this, so a refused tap costs no charge.
  charge->fillAmount = 0;
  Arm(id);
  if (SkillEffects* effects = Effects()) effects->Cast(id);
}

// With a duration of 3 and steps of 0.5, the calls return First at 0, Running up to and including
// 3.0, and Ended at 3.5. `running` is already false when Ended is returned, so callers can test
// the skill's flag to know the last frame.
SkillGhost::Step SkillGhost::Advance(bool& running, bool& firstFrame, float& timer, float duration, float t) {
  if (firstFrame) {
    firstFrame = false;
    timer = 0;
    return Step::First;
  }
  timer += t;
  if (timer <= duration) return Step::Running;
  running = false;
  return Step::Ended;
}

void SkillGhost::OnFrame() {
  const float t = DeltaTime();
  SkillEffects* effects = Effects();

  if (isCardFour) {
    Step step = Advance(isCardFour, onlyFourOne, TimerFour, fourDuration, t);
    if (step == Step::First) AddProduce(fourBonus, true);
    if (step == Step::Ended) AddProduce(-fourBonus, false);
  }

  if (isCardTwo) {
    // The step is not needed: the generators get their extra time in each frame of the run,
    // whichever step it is.
    Advance(isCardTwo, onlyTwoOne, TimerTwo, twoDuration, t);
    RunGenerators(t);  // the last frame too
    if (!isCardTwo && effects) effects->UntintAll(SkillEffects::BoostTwo);
  }

  // Only the flag and its timer are kept here; the slow itself comes from hits on enemies while
  // the flag is up.
  if (isCardThree) Advance(isCardThree, onlyThreeOne, TimerThree, threeDuration, t);
  MarkSlowedByThree();

  if (isCardNine) {
    Step step = Advance(isCardNine, onlyNineOne, TimerNine, nineDuration, t);
    if (step == Step::First) ScaleGunDelays(nineFaster, true);
    if (step == Step::Ended) ScaleGunDelays(nineSlower, false);
  }

  if (isCardOne) {
    Step step = Advance(isCardOne, onlyOneOne, TimerOne, oneDuration, t);
    if (step == Step::First) Slow(ByOne);
    if (step == Step::Ended) EndSlow(ByOne);
  }

  if (isCardTen) {
    Step step = Advance(isCardTen, onlyTenOne, TimerTen, tenDuration, t);
    if (step == Step::First) Slow(ByTen);
    if (isCardTen)
      HoldSlow(ByTen);
    else
      EndSlow(ByTen);
    // Also called in the frame that ends the skill, where nothing lands: the timer is past 5 and
    // the last window closes at 1.51.
    Pulses(TimerTen, tenPulses, 10);
  }

  if (isCardSeven) {
    Advance(isCardSeven, onlySevenOne, TimerSeven, sevenDuration, t);
    Pulses(TimerSeven, sevenPulses, 7);
  }

  // No timer here: the flag is lowered in the same frame, so one cast pays once.
  if (isCardEight) {
    isCardEight = false;
    AddPower();
  }

  Recharge(t);

  // Set on seeing the building, not on the tap, so a placement that never happens leaves the card
  // usable. Nothing here lowers either flag again, so losing the building does not bring the card
  // back.
  if (GetWorld().FindWithTag(shootCenterTag)) TwoOnlyOnce = true;
  if (GetWorld().FindWithTag(defenseHolderTag)) OneOnlyOnce = true;
}

ResourceGenerator* SkillGhost::GeneratorOf(const SceneObject& building, const char* tag) {
  ResourceGenerator* generator = building.GetComponent<ResourceGenerator>();
  if (!generator)
    ReportOnce(std::string(tag) + " generator", "\"" + building.Path() + "\" is tagged \"" + tag +
                                                    "\" but has no ResourceGenerator; skills pass it by");
  return generator;
}

// `first` steers only the tint; the amount is added either way. An output of 10 goes to 30 when
// the skill starts, and the call with -20 brings it back to 10.
void SkillGhost::AddProduce(std::int32_t amount, bool first) {
  SkillEffects* effects = Effects();
  for (const char* tag : producerTags) {
    GetWorld().FindAllWithTag(tag, found_);
    for (SceneObject* o : found_) {
      ResourceGenerator* generator = GeneratorOf(*o, tag);
      if (!generator) continue;
      generator->produce += amount;
      if (effects && first) effects->Tint(RendererOf(generator), SkillEffects::BoostFour);
    }
  }
  if (effects && !first) effects->UntintAll(SkillEffects::BoostFour);
}

void SkillGhost::RunGenerators(float t) {
  SkillEffects* effects = Effects();
  for (const char* tag : generatorTags) {
    GetWorld().FindAllWithTag(tag, found_);
    for (SceneObject* o : found_) {
      ResourceGenerator* generator = GeneratorOf(*o, tag);
      if (!generator) continue;
      generator->timer += t;
      // Repeated each frame, so a generator built during the skill is tinted too. In the last
      // frame isCardTwo is already false, so no mark is set just before OnFrame takes them all
      // off.
      if (effects && isCardTwo) effects->Tint(RendererOf(generator), SkillEffects::BoostTwo);
    }
  }
}

// The two factors multiply to 1, so the end undoes the start without a record: a delay of 2 s
// becomes 0.4 s and then 2 s again. Changing one factor means changing the other.
void SkillGhost::ScaleGunDelays(float factor, bool first) {
  SkillEffects* effects = Effects();
  GetWorld().FindAllWithTag("turret", found_);
  // The shoot centre is unique: the first one found is the one.
  if (SceneObject* center = GetWorld().FindWithTag(shootCenterTag)) found_.push_back(center);
  for (SceneObject* o : found_) {
    TankTurretProjectile* gun = o->GetComponentInChildren<TankTurretProjectile>();
    if (!gun) {
      ReportOnce(o->Tag() + " gun", "\"" + o->Path() + "\" is tagged \"" + o->Tag() +
                                        "\" but has no TankTurretProjectile on or under it; skill 9 "
                                        "passes it by");
      continue;
    }
    gun->DelayPerShot *= factor;
    // The tint goes to the gun's own object, which may be a child of the tagged one.
    if (effects && first) effects->Tint(RendererOf(gun), SkillEffects::GunNine);
  }
  if (effects && !first) effects->UntintAll(SkillEffects::GunNine);
}

// Leaves `speed` untouched when it returns false, so the result must be tested first.
bool SkillGhost::RecordedSpeed(const SceneObject& enemy, float& speed) const {
  for (const Slowed& s : slowed_)
    if (PathFollowerBase* f = s.enemy.Get(); f && &f->Object() == &enemy) {
      speed = s.speed;
      return true;
    }
  return false;
}

// Halves the recorded speed, never the current one, so two slows do not stack: an enemy at 2 goes
// to 1 under skill 10 and stays at 1 when skill 1 joins.
void SkillGhost::Slow(SlowBy by) {
  SkillEffects* effects = Effects();
  SkillEffects::Mark mark = by == ByOne ? SkillEffects::SlowOne : SkillEffects::SlowTen;
  GetWorld().FindAllWithTag(enemyTag, found_);
  for (SceneObject* o : found_) {
    PathFollowerBase* follower = SpeedOf(*o);
    if (!follower || o->IsDestroyed()) continue;
    Slowed* record = nullptr;
    for (Slowed& s : slowed_)
      if (s.enemy.Get() == follower) record = &s;
    // The speed is recorded only with a new record. Taking it again under a second slow would
    // store the halved value as the enemy's own.
    if (!record) record = &slowed_.emplace_back(Slowed{follower, follower->Speed, 0});
    record->by |= by;
    follower->Speed = record->speed * slowFactor;
    if (effects) effects->Tint(RendererOf(follower), mark);
  }
}

// Skill 10 writes the halved speed again in each frame it runs, so a speed set by something else
// meanwhile does not last. Skill 1 sets it only once.
void SkillGhost::HoldSlow(SlowBy by) {
  for (Slowed& s : slowed_)
    if (PathFollowerBase* follower = s.enemy.Get(); follower && (s.by & by))
      follower->Speed = s.speed * slowFactor;
}

void SkillGhost::EndSlow(SlowBy by) {
  SkillEffects* effects = Effects();
  SkillEffects::Mark mark = by == ByOne ? SkillEffects::SlowOne : SkillEffects::SlowTen;
  for (size_t i = 0; i < slowed_.size();) {
    Slowed& s = slowed_[i];
    PathFollowerBase* follower = s.enemy.Get();
    if (follower && (s.by & by)) {
      // An enemy held by both has by = 3. When skill 1 ends, 2 remains and the speed stays halved;
      // when skill 10 ends, 0 remains and the recorded speed returns.
      s.by &= std::uint8_t(~by);
      if (effects) effects->Untint(RendererOf(follower), mark);
      if (!s.by) follower->Speed = s.speed;
    }
    // Records of enemies that are gone are dropped here too, whichever slow is ending.
    if (!follower || !s.by)
      slowed_.erase(slowed_.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
}

void SkillGhost::MarkSlowedByThree() {
  // Skill 3's slow is the speed a hit leaves on a PathFollower while it runs. It outlasts the skill
  // (only the end of a slow of skill 1 or 10 that recorded the enemy before the hit gives a speed back),
  // and the tint stays as long as the slow does.
  SkillEffects* effects = Effects();
  // slowedByThree_ serves only the tint, so without effects there is nothing to track.
  if (!effects) return;
  if (isCardThree) {
    GetWorld().FindAllWithTag(enemyTag, found_);
    for (SceneObject* o : found_) {
      PathFollower* follower = o->GetComponent<PathFollower>();
      // The exact comparison works only while the slow is assigned straight from this constant; a
      // speed reached by arithmetic could miss it. An enemy that moves by PathFollower2 is not
      // looked at.
      if (!follower || follower->Speed != Enemy::slowedSpeed) continue;
      if (std::find(slowedByThree_.begin(), slowedByThree_.end(), follower) != slowedByThree_.end()) continue;
      slowedByThree_.emplace_back(follower);
      effects->Tint(RendererOf(follower), SkillEffects::SlowThree);
    }
  }
  // Runs after skill 3 has ended as well, to untint enemies whose speed has changed since and to
  // forget those that are gone.
  for (size_t i = 0; i < slowedByThree_.size();) {
    PathFollowerBase* follower = slowedByThree_[i].Get();
    if (follower && follower->Speed == Enemy::slowedSpeed) {
      ++i;
      continue;
    }
    if (follower) effects->Untint(RendererOf(follower), SkillEffects::SlowThree);
    slowedByThree_.erase(slowedByThree_.begin() + std::ptrdiff_t(i));
  }
}

void SkillGhost::Pulses(float timer, const std::array<std::int32_t, 4>& amounts, int skill) {
  for (size_t i = 0; i < pulseWindows.size(); ++i) {
    // A timer of 0.505 lies in the second window, so skill 7 deals 10 in that frame. The strict
    // comparison keeps out the first frame, whose timer is exactly 0.
    if (!(timer > pulseWindows[i].from && timer < pulseWindows[i].to)) continue;
    HitEveryEnemy(amounts[i]);
    if (SkillEffects* effects = Effects()) effects->Pulse(skill);
  }
}

void SkillGhost::HitEveryEnemy(std::int32_t amount) {
  GetWorld().FindAllWithTag(enemyTag, found_);
  for (SceneObject* o : found_) {
    // Enemies already destroyed can still be in the query's results and must not be hit again.
    if (o->IsDestroyed()) continue;
    HealthSystem* health = o->GetComponent<HealthSystem>();
    Enemy* enemy = o->GetComponent<Enemy>();
    if (!health || !enemy) {
      ReportOnce("enemy parts", "\"" + o->Path() +
                                    "\" is tagged \"Enemy\" without a HealthSystem and an "
                                    "Enemy; skills pass it by");
      continue;
    }
    // The health first, then the reaction: a skill's hit kills at up to twice its amount.
    health->Damage(amount);
    enemy->DealDamage(float(amount));
  }
}

void SkillGhost::AddPower() {
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources || !power) {
    Log::Error("SkillGhost on \"" + Object().Path() +
               "\": " + (resources ? "no power kind to add" : "no ResourceManager to add Power to"));
    return;
  }
  // Paid before the label jumps, so a cast that adds nothing shows no jump.
  resources->AddResource(power.get(), eightGain);
  if (SkillEffects* effects = Effects()) effects->BumpPower();
}

void SkillGhost::Recharge(float t) {
  for (const Ref<SceneObject>& ref : allSkill) {
    SceneObject* button = ref.Get();
    if (!button) continue;  // taken out of the level
    Image* charge = button->GetComponent<Image>();
    if (!charge) {
      ReportOnce("charge " + button->Path(), "the skill button \"" + button->Path() + "\" has no Image");
      continue;
    }
    // A step of 0.02 s adds 0.001. The clamp stops at exactly 1, which both the test below and the
    // check in SkillShoot depend on.
    if (charge->fillAmount != 1) charge->fillAmount = std::min(1.0f, charge->fillAmount + t * rechargeRate);
    if (charge->fillAmount == 1)
      if (Picture* picture = button->GetComponentInChildren<Picture>(true)) picture->color = chargedColor;
  }
}

SW_COMPONENT(SkillGhost)

static const bool flagsReset = RunStatics::Register([] { SkillGhost::isCardThree = false; });

}  // namespace sw
