// PraseLang: the captions of a level's head-up display, written once when it starts. It reloads the
// settings first and writes the Chinese captions when the stored option is the English one
// (`IsEnglishLanguage`): the stored token "engLang" shows Chinese everywhere, and the HUD agrees with
// the rest of the game. `now` names the level's weather and is written only in the level scenes.
//
//   { "type": "PraseLang", "quest": "HUD/Quest", "power": "HUD/Power", "weather": "HUD/Weather",
//     "now": "HUD/Now" }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/RichLabel.h"

namespace sw {

class PraseLang : public Component {
 public:
  Ref<RichLabel> quest;
  Ref<RichLabel> power;
  Ref<RichLabel> weather;
  Ref<RichLabel> now;

  void OnStart() override;

  static void Declare(Declaration<PraseLang>& d) {
    d.Field("quest", &PraseLang::quest)
        .Field("power", &PraseLang::power)
        .Field("weather", &PraseLang::weather)
        .Field("now", &PraseLang::now);
  }
};

}  // namespace sw
