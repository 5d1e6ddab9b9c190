// FixedText: marks an object whose labels the language manager leaves as authored, such as a language's
// own name on the title's language switch ("English", "中文"), which reads the same in either language.
//
//   { "type": "Label", "text": "中文" }, { "type": "FixedText" }
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class FixedText : public Component {
 public:
  static void Declare(Declaration<FixedText>&) {}
};

}  // namespace sw
