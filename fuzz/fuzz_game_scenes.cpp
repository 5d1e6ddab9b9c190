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
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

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

// A value found by walking down from the root into children chosen at random, stopping at a scalar or an
// empty container, and else (unless `toLeaf`) one time in four. It costs the depth of the document, not
// its size: a list of every value cost a level's tens of thousands for each change.
Place Pick(json& doc, std::minstd_rand& rng, bool toLeaf) {
  Place at{&doc, nullptr, nullptr, 0};
  for (;;) {
    json& v = *at.value;
    if (!(v.is_object() || v.is_array()) || v.empty() || (!toLeaf && at.parent && rng() % 4 == 0)) return at;
    size_t i = rng() % v.size();
    if (v.is_array()) {
      at = {&v[i], &v, nullptr, i};
    } else {
      auto it = v.begin();
      std::advance(it, std::ptrdiff_t(i));
      at = {&*it, &v, &it.key(), 0};
    }
  }
}

// One of the file's strings, or null when a few walks found none.
const std::string* AnyString(json& doc, std::minstd_rand& rng) {
  for (int tries = 0; tries < 8; ++tries)
    if (json& v = *Pick(doc, rng, true).value; v.is_string()) return v.get_ptr<const std::string*>();
  return nullptr;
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
  Place at = Pick(doc, rng, false);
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
    case 1: {
      if (!v.is_string()) return false;
      const std::string* other = rng() % 4 == 0 ? nullptr : AnyString(doc, rng);
      v = other ? std::string(*other) : std::string();
      return true;
    }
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

// The document of the last change, with its text: libFuzzer changes a unit a few times in a row, each
// time the result of the change before, which so needs no parse.
struct LastChange {
  std::string text;
  json doc;
};

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  static LastChange last;
  std::minstd_rand rng(seed);
  json doc;
  if (size > 0 && size == last.text.size() && std::memcmp(data, last.text.data(), size) == 0)
    doc = std::move(last.doc);
  else
    doc = json::parse(data, data + size, nullptr, false, true);
  last.text.clear();
  // Bytes that are no JSON (now and then on purpose too) get libFuzzer's own changes.
  if (doc.is_discarded() || rng() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  int changes = 1 + int(rng() % 3);
  for (int tries = 0; changes > 0 && tries < 50; ++tries)
    if (Change(doc, rng)) --changes;
  std::string out = doc.dump();
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  last.text = std::move(out);
  last.doc = std::move(doc);
  return last.text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sw::World& world = FuzzGameRun::Start();
  const size_t objects = world.ObjectCount();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!world.LoadSceneFromJson(text, "fuzz")) {
    if (world.ObjectCount() != objects) ::abort();  // a refused scene leaves the current one as it was
  } else {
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
    FuzzGameRun::End();
  }
  return 0;
}
