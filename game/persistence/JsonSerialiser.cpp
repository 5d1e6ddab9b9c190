#include "game/persistence/JsonSerialiser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {
namespace {

using Json = JsonSerialiser::Json;
using Object = Json::object_t;  // nlohmann::ordered_map: a vector of pairs, searched from the front
// An object's pairs while it is read. Unlike the ordered map's pair<const std::string, Json>, these move,
// so the vector grows without copying every value each time.
using Pairs = std::vector<std::pair<std::string, Json>>;

// The places of an object's keys by hash, open addressing in one array: a repeated key is found
// without a node, an allocation or a copy of the key per key.
class KeyIndex {
 public:
  static constexpr size_t none = size_t(-1);

  bool Empty() const { return slots.empty(); }

  // Indexes every key of `pairs` (made once an object has enough keys to be worth it).
  void Build(const Pairs& pairs) {
    for (size_t i = 0; i < pairs.size(); ++i) FindOrAdd(pairs, pairs[i].first, i);
  }

  // The place of `name` in `pairs` when it is there; otherwise records `place` for it and says none.
  size_t FindOrAdd(const Pairs& pairs, std::string_view name, size_t place) {
    if ((used + 1) * 2 > slots.size()) Grow();
    const auto hash = std::uint32_t(std::hash<std::string_view>{}(name));
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots[i];
      if (slot.placePlusOne == 0) {
        slot = Slot{hash, std::uint32_t(place + 1)};
        ++used;
        return none;
      }
      if (slot.hash == hash && pairs[slot.placePlusOne - 1].first == name) return slot.placePlusOne - 1;
    }
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t placePlusOne = 0;  // 0: empty. A store holds far fewer than 2^32 keys (maxFileBytes).
  };

  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
      if (slot.placePlusOne == 0) continue;
      size_t i = slot.hash & mask;
      while (slots[i].placePlusOne != 0) i = (i + 1) & mask;
      slots[i] = slot;
    }
  }

  std::vector<Slot> slots;
  size_t used = 0;
};

// Builds the document from the parser's events. An object's keys go on the end of its pairs without the
// ordered map's search; repeats are found by a scan while the object is small, then through a KeyIndex.
// When the object ends, its pairs move into the ordered map, in their order.
class OrderedBuilder {
 public:
  OrderedBuilder(Json& root, int maxNesting) : root(root), maxNesting(maxNesting) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
  bool string(Json::string_t& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }

  bool key(Json::string_t& name) {
    Frame& frame = open.back();
    Pairs& pairs = frame.pairs;
    if (frame.index.Empty() && pairs.size() < kScanLimit) {
      for (auto& [existing, value] : pairs)
        if (existing == name) return Slot(&value);
    } else {
      if (frame.index.Empty()) frame.index.Build(pairs);
      size_t at = frame.index.FindOrAdd(pairs, name, pairs.size());
      if (at != KeyIndex::none) return Slot(&pairs[at].second);
    }
    pairs.emplace_back(std::move(name), nullptr);
    return Slot(&pairs.back().second);
  }

  bool end_object() {
    Frame& frame = open.back();
    // The vector under the ordered map (whose own emplace searches the keys).
    Object::Container& object = frame.value->get_ref<Object&>();
    object.reserve(frame.pairs.size());
    for (auto& [name, value] : frame.pairs) object.emplace_back(std::move(name), std::move(value));
    open.pop_back();
    return true;
  }

  bool end_array() {
    open.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    reason = error.what();
    return false;
  }

  std::string reason;

 private:
  static constexpr size_t kScanLimit = 16;

  struct Frame {
    Json* value;     // the container being read
    Pairs pairs;     // an object's pairs so far
    KeyIndex index;  // of those pairs, once there are many
  };

  bool Slot(Json* value) {
    slot = value;
    return true;
  }

  // Where the next value goes: the root, the end of the open array, or the slot of the last key.
  // Pointers into a container stay good: nothing is added to a container while a child of it is open.
  Json* Place(Json&& value) {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& parent = *open.back().value;
    if (parent.is_array()) {
      auto& array = parent.get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    *slot = std::move(value);
    return slot;
  }

  bool Put(Json&& value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json&& container) {
    if (open.size() >= size_t(maxNesting)) {
      reason = "nested more than " + std::to_string(maxNesting) + " deep";
      return false;
    }
    Json* placed = Place(std::move(container));
    open.push_back(Frame{placed, {}, {}});
    return true;
  }

  Json& root;
  const int maxNesting;
  std::vector<Frame> open;
  Json* slot = nullptr;
};

}  // namespace

Json JsonSerialiser::Parse(std::string_view text, int maxNesting) {
  Json root;
  OrderedBuilder builder(root, maxNesting);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    throw std::invalid_argument(builder.reason.empty() ? std::string("not JSON") : builder.reason);
  }
  return root;
}

}  // namespace sw
