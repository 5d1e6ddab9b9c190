// SaveManager: the settings and progress records and their loading and saving.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class SaveManager : public Singleton<SaveManager> {};

}  // namespace sw
