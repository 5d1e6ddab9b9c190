// TextChange: as ChangeText (the chosen team's temperament word on its own label, when it starts), keeping
// the team in `num` and the label in `text`.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"

namespace sw {

class TextChange : public Component {
 public:
  std::int32_t num = 0;  // the team read at start: 0 none, 1 Angel, 2 Demon
  Ref<Label> text;       // the label on this object

  void OnStart() override;

  static void Declare(Declaration<TextChange>&) {}
};

}  // namespace sw
