#include "game/services/GameManager.h"

#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "engine/input/Input.h"
#include "game/levels/PauseButton.h"
#include "game/services/TransManager.h"

namespace sw {

void GameManager::OnFrame() {
  World& world = GetWorld();
  if (!world.Get<Input>().GetKeyDown(Key::Escape)) return;
  // A level's back pauses first: one press is easily made by mistake, and leaving throws the level away.
  if (PauseButton* pause = world.FindFirst<PauseButton>(); pause && pause->Back()) return;
  // Without a TransManager (a bootstrap that failed) there is no way to change scenes: stay.
  if (auto* trans = TransManager::Instance()) trans->ChangeScene("TitleScene");
}

SW_COMPONENT(GameManager)

}  // namespace sw
