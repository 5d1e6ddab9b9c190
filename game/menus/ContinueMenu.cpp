/*
 * Each button passes a fixed scene name to TitleController::ChangeScene, which is static, so a
 * jump needs no controller above the panel.
 */
#include "game/menus/ContinueMenu.h"

#include "game/menus/TitleController.h"

namespace sw {

void ContinueMenu::OnIntroPressed() { TitleController::ChangeScene("IntroScene"); }
void ContinueMenu::OnLevelOnePressed() { TitleController::ChangeScene("LevelOne"); }
void ContinueMenu::OnIntrotwoPressed() { TitleController::ChangeScene("IntroTwoScene"); }
void ContinueMenu::OnLevelTwoPressed() { TitleController::ChangeScene("LevelTwo"); }

SW_COMPONENT(ContinueMenu)

}  // namespace sw
