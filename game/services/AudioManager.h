// AudioManager: sound effects and music for the whole run, on its audio sources.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class AudioManager : public Singleton<AudioManager> {};

}  // namespace sw
