// The game's own scenes, changed a little: each input is a scene file that the mutator below makes from
// the real ones (assets/scenes/*.json, which fuzz/run seeds it with) by changing a few values of their
// JSON (a number to an extreme, a string to another of the file's strings, a flag flipped, a field or an
// element removed or doubled, a value of another type), so the loader gets past the parse into the
// game's components with odd data. Each scene must load and play a few frames, with a tap and a drag
// over it, or be refused with a logged error; never a crash.
//
// Each input is a run of its own, with the game's managers made first (FuzzGameRun.h); whatever the game
// writes while it runs stays in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "FuzzGameRun.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using nlohmann::json;

// A value of the document and where it sits, so that it can be removed or doubled.
struct Place {
  json* value;
  json* parent;  // null for the root
  const std::string* key;
  size_t index = 0;
};

// Pointers only: a level holds tens of thousands of values, and this runs for every mutation.
void Collect(json& value, json* parent, const std::string* key, size_t index, std::vector<Place>& places,
             std::vector<const std::string*>& strings) {
  places.push_back({&value, parent, key, index});
  if (value.is_string()) strings.push_back(value.get_ptr<const std::string*>());
  if (value.is_object())
    for (auto it = value.begin(); it != value.end(); ++it)
      Collect(*it, &value, &it.key(), 0, places, strings);
  if (value.is_array())
    for (size_t i = 0; i < value.size(); ++i) Collect(value[i], &value, nullptr, i, places, strings);
}

// One change to one value; false when it did not apply (the caller tries another).
bool Change(json& doc, std::minstd_rand& rng) {
  // A whole object of the scene (with its children) goes: a smaller world, which costs less to run, for
  // the later changes to work on.
  if (rng() % 8 == 0) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() ||
        doc["objects"].size() < 2)
      return false;
    doc["objects"].erase(rng() % doc["objects"].size());
    return true;
  }
  std::vector<Place> places;
  std::vector<const std::string*> strings;
  Collect(doc, nullptr, nullptr, 0, places, strings);
  Place& at = places[rng() % places.size()];
  json& v = *at.value;
  switch (rng() % 7) {
    case 0: {
      static const double extremes[] = {0,   -1,   1,      2,       0.5,   -0.5,  1e-9,
                                        1e9, -1e9, 3.4e38, -3.4e38, 1e300, 100000};
      if (!v.is_number()) return false;
      double d = v.get<double>();
      switch (rng() % 3) {
        case 0:
          v = extremes[rng() % std::size(extremes)];
          break;
        case 1:
          v = -d;
          break;
        default:
          v = d * double(int(rng() % 21) - 10);
          break;
      }
      return true;
    }
    case 1:
      if (!v.is_string() || strings.empty()) return false;
      v = rng() % 4 == 0 ? std::string() : std::string(*strings[rng() % strings.size()]);
      return true;
    case 2:
      if (!v.is_boolean()) return false;
      v = !v.get<bool>();
      return true;
    case 3:  // removed
      if (!at.parent) return false;
      if (at.parent->is_object())
        at.parent->erase(std::string(*at.key));
      else
        at.parent->erase(at.index);
      return true;
    case 4:  // doubled
      if (!at.parent || !at.parent->is_array()) return false;
      at.parent->insert(at.parent->begin() + std::ptrdiff_t(at.index), v);
      return true;
    case 5: {  // another type
      static const json others[] = {nullptr, json::object(), json::array(), "", 0, true, json::array({0, 0})};
      v = others[rng() % std::size(others)];
      return true;
    }
    default:  // two elements swapped
      if (!at.parent || !at.parent->is_array() || at.parent->size() < 2) return false;
      std::swap((*at.parent)[at.index], (*at.parent)[rng() % at.parent->size()]);
      return true;
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand rng(seed);
  json doc = json::parse(data, data + size, nullptr, false, true);
  // Bytes that are no JSON (now and then on purpose too) get libFuzzer's own changes.
  if (doc.is_discarded() || rng() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  int changes = 1 + int(rng() % 3);
  for (int tries = 0; changes > 0 && tries < 50; ++tries)
    if (Change(doc, rng)) --changes;
  std::string out = doc.dump();
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sw::World& world = FuzzGameRun::Start();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (world.LoadSceneFromJson(text, "fuzz")) {
    sw::Input& input = world.Get<sw::Input>();
    for (int frame = 0; frame < 12; ++frame) {
      // A tap in the middle of the picture, then a drag to the right.
      if (frame == 2) input.MoveMouse({960, 540});
      if (frame == 3) input.PressMouse(0);
      if (frame == 4) input.ReleaseMouse(0);
      if (frame == 6) input.PressMouse(0);
      if (frame == 7) input.MoveMouse({1500, 700});
      if (frame == 8) input.ReleaseMouse(0);
      world.Frame(1.0f / 60.0f);
    }
  }
  FuzzGameRun::End();
  return 0;
}
