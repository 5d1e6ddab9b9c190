// The state of one file being loaded: where we are (for error messages), the file's root objects (for
// paths) and the reference fixes that run once every object of the file exists.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class World;
class Assets;
class SceneObject;

// A load failure; its message names the file, the object and the field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  LoadContext(World& world, std::string file) : world(world), file(std::move(file)) {}

  World& world;
  std::string file;
  std::string objectPath;  // the object being read, "Canvas/Pause"
  std::string field;       // the field being read
  SceneObject* currentObject = nullptr;
  std::vector<SceneObject*> roots;  // paths start here
  std::vector<std::function<void()>> deferred;
  // A template placed by a scene (or by a template the scene places) resolves its paths once the whole
  // scene exists: its own root by the name in its file, anything else among the enclosing file's objects.
  LoadContext* enclosing = nullptr;
  std::string rootName;                              // the template's root as its file names it
  std::vector<std::unique_ptr<LoadContext>> placed;  // the contexts of the templates placed here

  // The fixes collected while a field is read belong to that read: when the same field is read again in
  // the same load (a template's field set again by the object placing it), the earlier read's fixes are
  // dropped, so the later value stands and no fix writes into a list that has been replaced.
  struct FieldRead {
    const void* target = nullptr;
    const void* field = nullptr;
    auto operator<=>(const FieldRead&) const = default;
  };
  FieldRead reading;                    // the field being read, at the top level of an object's data
  std::map<FieldRead, unsigned> reads;  // how often each field was read (in the outermost context)
  LoadContext& Outermost() { return enclosing ? enclosing->Outermost() : *this; }
  // Marks the start of reading `field` of `target` (nested reads belong to the outer one); false when
  // a read is already going on.
  bool BeginFieldRead(const void* target, const void* field);
  void EndFieldRead() { reading = {}; }

  // The object at `path` ("Root/Child"): among this file's roots first, then among the enclosing
  // file's, then among the objects kept across scene loads. Throws a LoadError when there is none.
  SceneObject* ResolvePath(std::string_view path) const;
  SceneObject* FindPath(std::string_view path) const;  // the same, null when there is none
  [[noreturn]] void Fail(const std::string& problem) const;
  std::string Where() const;
  // Runs the reference fixes collected so far (each with the context it was collected in).
  void RunDeferred();
  // Queues a fix that keeps the current object/field for its error messages.
  void Defer(std::function<void(LoadContext&)> fix);
};

}  // namespace sw
