// StrategyChange: a label that names the chosen team's temperament in the current language, written once
// when it starts ("Gentle" for the Angel team, "Aggresive" for the Demon team; no team, no word).
//
//   { "type": "StrategyChange", "text": "TopBar/Temperament" }
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageOption.h"

namespace sw {

class StrategyChange : public Component {
 public:
  Ref<Label> text;

  void OnStart() override;

  // The word for `team` in `language`; null for no team.
  static const char* Temperament(std::int32_t team, LanguageOption language);

  static void Declare(Declaration<StrategyChange>& d) { d.Field("text", &StrategyChange::text); }
};

}  // namespace sw
