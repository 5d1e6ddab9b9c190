// DialogManager: the typewriter dialog player of the story and level scenes.
// A shell until the dialog work is built: so far only its name, for the code that already refers to it.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class DialogManager : public Singleton<DialogManager> {};

}  // namespace sw
