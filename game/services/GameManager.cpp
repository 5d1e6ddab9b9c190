#include "game/services/GameManager.h"

#include "engine/data/Declaration.h"
#include "engine/input/Input.h"
#include "game/services/TransManager.h"

namespace sw {

void GameManager::OnFrame() {
  if (!GetWorld().Get<Input>().GetKeyDown(Key::Escape)) return;
  // Without a TransManager (a bootstrap that failed) there is no way to change scenes: stay.
  if (auto* trans = TransManager::Instance()) trans->ChangeScene("TitleScene");
}

SW_COMPONENT(GameManager)

}  // namespace sw
