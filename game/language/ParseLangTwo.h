// ParseLangTwo: the captions of the pause and result panels, written once when it starts, in Chinese when
// the stored option is the English one (as PraseLang). `Fail` exists only in the levels that can be lost.
//
//   { "type": "ParseLangTwo", "Succee": "Result/Title", "Return": "Pause/Return", "reTurn": "Result/Return",
//     "Continue": "Pause/Continue", "Pause": "Pause/Title", "Fail": "Fail/Title" }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"

namespace sw {

class ParseLangTwo : public Component {
 public:
  Ref<Label> Succee;
  Ref<Label> Return;
  Ref<Label> reTurn;
  Ref<Label> Continue;
  Ref<Label> Pause;
  Ref<Label> Fail;

  void OnStart() override;

  static void Declare(Declaration<ParseLangTwo>& d) {
    d.Field("Succee", &ParseLangTwo::Succee)
        .Field("Return", &ParseLangTwo::Return)
        .Field("reTurn", &ParseLangTwo::reTurn)
        .Field("Continue", &ParseLangTwo::Continue)
        .Field("Pause", &ParseLangTwo::Pause)
        .Field("Fail", &ParseLangTwo::Fail);
  }
};

}  // namespace sw
