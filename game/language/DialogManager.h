// DialogManager: the typewriter dialog player of the story and level scenes.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class DialogManager : public Singleton<DialogManager> {};

}  // namespace sw
