#include "game/language/DialogManager.h"

namespace sw {

// The player comes with the dialog work; until then a dialog shows nothing.
void DialogManager::Init(const std::string&, std::shared_ptr<DialogContent> dialogContent) {
  DContent = std::move(dialogContent);
  index = 0;
}
void DialogManager::BeginDialog(std::shared_ptr<DialogContent> content) { DContent = std::move(content); }
void DialogManager::UnInit() {}

void DialogManager::Declare(Declaration<DialogManager>&) {}

SW_COMPONENT(DialogManager)

}  // namespace sw
