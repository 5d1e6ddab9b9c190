// The two languages the game shows. Testers of the current language treat any other value as neither.
#pragma once
#include <cstdint>

#include "engine/data/Declaration.h"

namespace sw {

enum class LanguageOption : std::int32_t { English = 0, Chinese = 1 };

SW_ENUM_NAMES(LanguageOption, {"English", LanguageOption::English}, {"Chinese", LanguageOption::Chinese})

}  // namespace sw
