// DamageText: finds the text of a damage number among its object's children. Enemies stand in the
// world, so their texts are WorldTexts (the world's kind of label).
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "engine/ui/WorldText.h"

namespace sw {

class DamageText : public Component {
 public:
  // The first text among the object's children (depth first, active ones), or null.
  WorldText* DmgText() const;

  static void Declare(Declaration<DamageText>&) {}
};

}  // namespace sw
