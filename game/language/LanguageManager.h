// LanguageManager: the current language (English or Chinese) and the translation of scene labels.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class LanguageManager : public Singleton<LanguageManager> {};

}  // namespace sw
