/*
 * Searches the object's children in turn; a text on the object itself is passed over.
 */
#include "game/enemies/DamageText.h"

#include "engine/core/SceneObject.h"

namespace sw {

WorldText* DamageText::DmgText() const {
  for (SceneObject* child : Object().Children())
    if (WorldText* text = child->GetComponentInChildren<WorldText>()) return text;
  return nullptr;
}

SW_COMPONENT(DamageText)

}  // namespace sw
