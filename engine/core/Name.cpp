#include "engine/core/Name.h"

#include <mutex>
#include <unordered_set>

namespace sw {

namespace {
struct Texts {
  std::mutex mutex;
  std::unordered_set<std::string> kept;  // nodes: a kept text never moves
};
Texts& AllTexts() {
  static Texts* texts = new Texts;  // never destroyed: Names in other statics outlive any order of exit
  return *texts;
}
}  // namespace

const std::string& Name::Empty() {
  static const std::string empty;
  return empty;
}

Name::Name(std::string_view text) {
  if (text.empty()) return;
  Texts& texts = AllTexts();
  std::lock_guard lock(texts.mutex);
  text_ = &*texts.kept.emplace(text).first;
}

}  // namespace sw
