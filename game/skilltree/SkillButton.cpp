/*
 * Passes this button's entry to the SkillManager and has it refresh the labels. The entry must be
 * stored first, because DisplaySkillInfo reads it from the manager.
 */
#include "game/skilltree/SkillButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/services/AudioManager.h"

namespace sw {

void SkillButton::Display() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::UISelect);
  SkillManager* manager = skillManager.Get();
  if (!manager || !skillData) {
    // Pointing and clicking both end here, so the flag limits the warning to one per button.
    if (!reported_)
      Log::Warning("SkillButton on " + Object().Path() + ": " +
                   (manager ? "no skill entry (skillData)" : "no skill tree (skillManager)") +
                   "; nothing shown");
    reported_ = true;
    return;
  }
  manager->activeSkill = skillData;
  manager->DisplaySkillInfo();
}

SW_COMPONENT(SkillButton)

}  // namespace sw
