#include "engine/data/LoadContext.h"

#include "engine/core/World.h"

namespace sw {

SceneObject* LoadContext::ResolvePath(std::string_view path) const {
  if (SceneObject* o = World::FindPath(path, {&roots, &world.KeptRoots()}, false)) return o;
  Fail("no object at the path \"" + std::string(path) + "\"");
}

std::string LoadContext::Where() const {
  std::string where = file;
  if (!objectPath.empty()) where += ": object \"" + objectPath + "\"";
  if (!field.empty()) where += ": field \"" + field + "\"";
  return where;
}

void LoadContext::Fail(const std::string& problem) const { throw LoadError(Where() + ": " + problem); }

void LoadContext::Defer(std::function<void(LoadContext&)> fix) {
  deferred.push_back([this, fix = std::move(fix), path = objectPath, f = field, object = currentObject] {
    objectPath = path;
    field = f;
    currentObject = object;
    fix(*this);
  });
}

void LoadContext::RunDeferred() {
  auto fixes = std::move(deferred);
  deferred.clear();
  for (auto& fix : fixes) fix();
  objectPath.clear();
  field.clear();
}

}  // namespace sw
