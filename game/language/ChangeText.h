// ChangeText: the word for the chosen team's temperament on the label of its own object, written once when
// it starts from the progress record's team ("Gentle" for Angel, "Aggressive" for Demon) in the current
// language. No team yet writes nothing.
//
//   { "name": "Temper", "components": [ { "type": "Label" }, { "type": "ChangeText" } ] }
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/language/LanguageOption.h"

namespace sw {

class ChangeText : public Component {
 public:
  void OnStart() override;

  // The temperament word of `team` (1 Angel, 2 Demon) in `language`, or null (no team, another language).
  static const char* TemperamentWord(std::int32_t team, LanguageOption language);
  // Reloads the progress record and gives the team (0 without a save manager).
  static std::int32_t LoadTeam();

  static void Declare(Declaration<ChangeText>&) {}
};

}  // namespace sw
