// DropDownLang: the quest list of a level. Every frame, in "LevelOne" to "LevelSix", the first three
// objects tagged "ITEM" (in creation order, which is the objectives' order) get the level's three quest
// texts in the current language. The other scenes write nothing; so does a language that is neither
// English nor Chinese. Fewer than three labels get only their own texts.
//
//   { "name": "Quests", "components": [ { "type": "DropDownLang" } ] }
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class DropDownLang : public Component {
 public:
  static constexpr const char* itemTag = "ITEM";

  // The labels found this frame; filled again every frame before use.
  std::vector<SceneObject*> itemList;

  void OnFrame() override;

  // The quest text `item` (0..2) of `scene` in Chinese or English, or null where the scene has none.
  static const char* QuestText(std::string_view scene, int item, bool chinese);

  static void Declare(Declaration<DropDownLang>&) {}
};

}  // namespace sw
