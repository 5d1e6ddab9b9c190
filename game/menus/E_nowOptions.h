// E_nowOptions: what a settings button stands for. The number is its place on the page: row × 2 + column
// (resolution row 0, language row 1). The language options are named after the stored tokens, which name
// the opposite of the language shown: EngLang ("engLang") shows Chinese, ChnLang ("chnLang") English.
#pragma once
#include <cstdint>

#include "engine/data/Declaration.h"

namespace sw {

enum class E_nowOptions : std::int32_t { highReso = 0, lowReso = 1, EngLang = 2, ChnLang = 3 };

SW_ENUM_NAMES(E_nowOptions, {"highReso", E_nowOptions::highReso}, {"lowReso", E_nowOptions::lowReso},
              {"EngLang", E_nowOptions::EngLang}, {"ChnLang", E_nowOptions::ChnLang})

}  // namespace sw
