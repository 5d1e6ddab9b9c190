/*
 * Finds objects by path, words load errors and holds back reference fixes until the objects exist.
 * Defer stores each fix with the object and field being read, and RunDeferred restores them before
 * running it. The contexts of placed templates are linked through enclosing and share the
 * outermost one's read counts.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/World.h"

namespace sw {

SceneObject* LoadContext::FindPath(std::string_view path) const {
  if (!rootName.empty() && roots.size() == 1) {
    // The placing object may have renamed the template's root; the template still names it as before.
    size_t slash = path.find('/');
    if (path.substr(0, slash) == rootName)
      return roots[0]->FindChild(slash == std::string_view::npos ? std::string_view{}
                                                                 : path.substr(slash + 1));
  }
  if (SceneObject* o = World::FindPath(path, {&roots}, false)) return o;
  // The enclosing context goes on outwards itself, so the kept objects are searched last, by the
  // outermost context.
  if (enclosing) return enclosing->FindPath(path);
  return World::FindPath(path, {&world.KeptRoots()}, false);
}

SceneObject* LoadContext::ResolvePath(std::string_view path) const {
  if (SceneObject* o = FindPath(path)) return o;
  Fail("no object at the path \"" + std::string(path) + "\"");
}

std::string LoadContext::Where() const {
  std::string where = file;
  if (!objectPath.empty()) where += ": object \"" + objectPath + "\"";
  if (!field.empty()) where += ": field \"" + field + "\"";
  if (enclosing) where += " (placed by " + enclosing->file + ")";
  return where;
}

void LoadContext::Fail(const std::string& problem) const { throw LoadError(Where() + ": " + problem); }

bool LoadContext::BeginFieldRead(const void* target, const void* field) {
  if (reading.target) return false;
  reading = {target, field};
  ++Outermost().reads[reading];
  return true;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fix) {
  const FieldRead read = reading;
  // The count identifies this read. If a template's field is read as number 1 and the placing
  // object sets it again as number 2, the first fix sees 2 and does nothing.
  const unsigned generation = read.target ? Outermost().reads[read] : 0;
  deferred.push_back(
      [this, fix = std::move(fix), path = objectPath, f = field, object = currentObject, read, generation] {
        if (read.target && Outermost().reads[read] != generation)
          return;  // read again since: that read stands
        objectPath = path;
        field = f;
        currentObject = object;
        fix(*this);
      });
}

void LoadContext::RunDeferred() {
  // Moved out first, so a fix that queues another does not change the list being looped over.
  auto fixes = std::move(deferred);
  deferred.clear();
  for (auto& fix : fixes) fix();
  objectPath.clear();
  field.clear();
}

}  // namespace sw
