#include "engine/core/Name.h"

#include <mutex>
#include <unordered_map>

namespace sw {

namespace {
struct Texts {
  std::mutex mutex;
  std::unordered_map<std::string, std::atomic<uint32_t>> kept;  // nodes: a kept text never moves
};
Texts& AllTexts() {
  static Texts* texts = new Texts;  // never destroyed: Names in statics may go after it would have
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
  auto it = texts.kept.try_emplace(std::string(text), 0).first;
  it->second.fetch_add(1, std::memory_order_relaxed);
  kept_ = &*it;
}

// Under the lock: a holder that is not the last could otherwise see the text go while another thread
// makes a Name of it again.
void Name::Release(Kept* kept) {
  if (!kept) return;
  Texts& texts = AllTexts();
  std::lock_guard lock(texts.mutex);
  if (kept->second.fetch_sub(1, std::memory_order_relaxed) == 1)
    texts.kept.erase(texts.kept.find(kept->first));  // by place: the key is the node's own
}

size_t Name::KeptCount() {
  Texts& texts = AllTexts();
  std::lock_guard lock(texts.mutex);
  return texts.kept.size();
}

}  // namespace sw
