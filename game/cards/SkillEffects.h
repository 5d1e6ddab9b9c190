// SkillEffects: what a player sees and hears of a skill. It sits beside the SkillGhost, which tells it
// what happened; without it the skills work the same, unseen.
//
//   - a cast plays `castSounds[id - 1]`;
//   - each damage pulse of skills 7 and 10 makes a copy of `flash` (a full-screen flash over the map, see
//     SkillFlash) in that skill's colour, and plays `pulseSound`;
//   - a slowed enemy, a boosted generator and a faster tank gun are tinted while the skill lasts (the tint
//     multiplies the renderer's own colour and gives it back at the end; an enemy's hit flash runs in the
//     Animator's channel, so the two never undo each other);
//   - the Power label (tag "POWER") jumps when skill 8 pays.
//
//   { "type": "SkillEffects", "flash": "skills/SkillFlash", "slowColor": [0.45, 0.65, 1, 1] }
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/services/SoundEffect.h"

namespace sw {

class SkillEffects : public Component {
 public:
  // Why a renderer is tinted; one renderer may have several reasons at once.
  enum Mark : std::uint8_t {
    SlowOne = 1 << 0,
    SlowTen = 1 << 1,
    SlowThree = 1 << 2,
    BoostTwo = 1 << 3,
    BoostFour = 1 << 4,
    GunNine = 1 << 5,
  };
  static constexpr std::uint8_t slowMarks = SlowOne | SlowTen | SlowThree;
  static constexpr std::uint8_t boostMarks = BoostTwo | BoostFour;

  Template flash;
  Color sevenFlashColor{1, 0.82f, 0.4f, 0.45f};
  Color tenFlashColor{0.49f, 0.78f, 0.92f, 0.45f};
  Color slowColor{0.45f, 0.65f, 1, 1};
  Color boostColor{1, 0.86f, 0.4f, 1};
  Color gunColor{1, 0.55f, 0.45f, 1};
  float bumpScale = 1.35f;    // the Power label's font size at the top of its jump
  float bumpDuration = 0.4f;  // seconds of real time, so a paused game still settles
  Color bumpColor{1, 0.82f, 0.4f, 1};
  // By card id - 1.
  std::vector<SoundEffect> castSounds{SoundEffect::UISelect, SoundEffect::UISelect, SoundEffect::UISelect,
                                      SoundEffect::UISelect, SoundEffect::UISelect, SoundEffect::UISelect,
                                      SoundEffect::UISelect, SoundEffect::Coins,    SoundEffect::UISelect,
                                      SoundEffect::UISelect, SoundEffect::UISelect, SoundEffect::UISelect};
  SoundEffect pulseSound = SoundEffect::StrongShoot;

  void Cast(int id);
  void Pulse(int skill);
  void BumpPower();

  // A null renderer is ignored; marking twice for one reason counts once.
  void Tint(SpriteRenderer* renderer, Mark mark);
  void Untint(SpriteRenderer* renderer, Mark mark);
  // Takes `mark` off every renderer that has it.
  void UntintAll(Mark mark);
  bool IsTinted(const SpriteRenderer* renderer, Mark mark) const;
  // The label's jump is running.
  bool IsBumping() const { return bumpTime_ >= 0; }

  void OnFrame() override;
  void OnDestroy() override;

  static void Declare(Declaration<SkillEffects>& d) {
    d.Field("flash", &SkillEffects::flash)
        .Field("sevenFlashColor", &SkillEffects::sevenFlashColor)
        .Field("tenFlashColor", &SkillEffects::tenFlashColor)
        .Field("slowColor", &SkillEffects::slowColor)
        .Field("boostColor", &SkillEffects::boostColor)
        .Field("gunColor", &SkillEffects::gunColor)
        .Field("bumpScale", &SkillEffects::bumpScale)
        .Field("bumpDuration", &SkillEffects::bumpDuration)
        .Field("bumpColor", &SkillEffects::bumpColor)
        .Field("castSounds", &SkillEffects::castSounds)
        .Field("pulseSound", &SkillEffects::pulseSound);
  }

 private:
  struct Tinted {
    Ref<SpriteRenderer> renderer;
    Color original;
    std::uint8_t marks = 0;
  };
  Color TintOf(std::uint8_t marks) const;
  // Takes `mark` off the record at `i`; true when the record is gone (erased).
  bool Clear(size_t i, Mark mark);
  void EndBump();

  std::vector<Tinted> tinted_;
  Ref<Label> bumped_;
  int bumpBaseSize_ = 0;
  Color bumpBaseColor_;
  float bumpTime_ = -1;
};

}  // namespace sw
