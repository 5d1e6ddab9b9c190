/*
 * Builds scene objects from JSON, either a whole scene or one template. BuildObject creates the
 * object or places a template, then applies the description's own keys on top, then its
 * components, shorthand keys and children, calling itself for each child. References are collected
 * in a LoadContext and resolved after the tree is built and its roots are known. Failures travel
 * as exceptions to the two entry points, BuildScene and BuildTemplate, which call FreeAll before
 * they rethrow or log.
 */
#include "engine/data/SceneBuilder.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/World.h"

namespace sw {
namespace {
std::unordered_map<std::string, std::string>& Shorthands() {
  // Created on first use, so shorthands can be registered from static initialisers too.
  static std::unordered_map<std::string, std::string> map;
  return map;
}
const char* const kObjectKeys[] = {"name",     "tag",        "active",   "position", "rotation", "scale",
                                   "template", "components", "children", "comment",  "with"};
bool IsObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}
// A template's text with every "${name}" filled in from `with`. A text that is nothing but "${name}"
// becomes the value itself (a number, a list of bindings...); inside a longer text a value is spliced
// as text. `used` collects the names.
Json FillIn(const std::string& text, const Json& with, std::unordered_set<std::string>& used,
            LoadContext& ctx) {
  std::string out;
  size_t at = 0;
  while (true) {
    size_t open = text.find("${", at);
    if (open == std::string::npos) break;
    size_t close = text.find('}', open);
    // An opening "${" without a closing brace is no placeholder and stays in the text as it is.
    if (close == std::string::npos) break;
    std::string name = text.substr(open + 2, close - open - 2);
    if (!with.contains(name)) ctx.Fail("the template needs a value for \"" + name + "\" in \"with\"");
    used.insert(name);
    const Json& value = with[name];
    // Returning the JSON value itself keeps its type: "${speed}" with speed 3 gives the number 3,
    // while "Lv ${speed}" gives the text "Lv 3".
    if (open == 0 && close + 1 == text.size()) return value;
    out.append(text, at, open - at).append(value.is_string() ? value.get<std::string>() : value.dump());
    // The search goes on after the placeholder in the template's text, so a "${" inside an
    // inserted value is not filled in again.
    at = close + 1;
  }
  if (at == 0) return text;
  return out.append(text, at);
}

// Copies the JSON tree and fills in its texts at any depth. Object keys are copied unchanged, so a
// placeholder in a key has no effect.
Json FillInAll(const Json& json, const Json& with, std::unordered_set<std::string>& used, LoadContext& ctx) {
  if (json.is_string()) return FillIn(json.get<std::string>(), with, used, ctx);
  if (json.is_array()) {
    Json out = Json::array();
    for (const Json& item : json) out.push_back(FillInAll(item, with, used, ctx));
    return out;
  }
  if (json.is_object()) {
    Json out = Json::object();
    for (const auto& [key, value] : json.items()) out[key] = FillInAll(value, with, used, ctx);
    return out;
  }
  return json;
}
}  // namespace

void SceneBuilder::RegisterShorthand(std::string key, std::string componentType) {
  // Registering a key again replaces the component type it stood for.
  Shorthands()[std::move(key)] = std::move(componentType);
}

// Returns the root objects in file order. On failure it frees what was built and passes the
// exception on, so the caller must be ready to catch it.
std::vector<SceneObject*> SceneBuilder::BuildScene(World& world, const Json& scene, const std::string& file) {
  SceneBuilder builder(world);
  LoadContext ctx(world, file);
  try {
    if (!scene.is_object()) ctx.Fail("a scene file holds one object with a list \"objects\"");
    for (auto& [key, value] : scene.items())
      if (key != "name" && key != "objects" && key != "comment")
        ctx.Fail("unknown key \"" + key + "\" in the scene");
    if (!scene.contains("objects") || !scene["objects"].is_array())
      ctx.Fail("the scene has no list \"objects\"");
    std::vector<SceneObject*> roots;
    for (auto& desc : scene["objects"]) roots.push_back(builder.BuildObject(desc, nullptr, ctx));
    // Paths start at these roots, so they must be set before RunDeferred. The object path is
    // cleared because building is over; each fix brings its own.
    ctx.roots = roots;
    ctx.objectPath.clear();
    ctx.RunDeferred();
    return roots;
  } catch (...) {
    builder.FreeAll();
    throw;
  }
}

// Unlike BuildScene, this logs a failure and returns null, so callers have to check the result.
SceneObject* SceneBuilder::BuildTemplate(World& world, const Template& t, SceneObject* parent) {
  if (!t) {
    Log::Error("Instantiate was given no template");
    return nullptr;
  }
  SceneBuilder builder(world);
  try {
    return builder.BuildTemplateTree(t, parent);
  } catch (const std::exception& e) {
    builder.FreeAll();
    Log::Error(std::string("Template not copied: ") + e.what());
    return nullptr;
  }
}

// With no enclosing context the template stands alone and its references are resolved before
// returning. Otherwise they wait for the enclosing file, whose objects the template may refer to,
// and the returned tree still has unresolved references.
SceneObject* SceneBuilder::BuildTemplateTree(const Template& t, SceneObject* parent, LoadContext* enclosing,
                                             const Json* with) {
  // On the heap because queued fixes keep its address, and for a placed template they run long
  // after this function has returned.
  auto owned = std::make_unique<LoadContext>(world_, t->file);
  LoadContext& ctx = *owned;
  ctx.enclosing = enclosing;
  const Json* json = &t->json;
  Json filled;
  // A template with parameters goes through the fill-in even without "with", so that an unfilled
  // name is reported instead of ending up in a field.
  if (t->hasParameters || with) {
    static const Json kNone = Json::object();
    std::unordered_set<std::string> used;
    filled = FillInAll(t->json, with ? *with : kNone, used, ctx);
    // A name no placeholder asked for is most likely a typing mistake, so it is refused.
    if (with)
      for (const auto& [name, value] : with->items())
        if (!used.count(name)) ctx.Fail("\"with\" gives \"" + name + "\", which the template does not use");
    json = &filled;
  }
  // Taken before the placing object can rename the root, so paths inside the template can go on
  // using the name from its own file.
  if (json->contains("name") && (*json)["name"].is_string())
    ctx.rootName = (*json)["name"].get<std::string>();
  SceneObject* root = BuildObject(*json, parent, ctx);
  ctx.roots = {root};
  if (!enclosing) {
    ctx.RunDeferred();
    return root;
  }
  LoadContext* placed = owned.get();
  enclosing->placed.push_back(std::move(owned));
  // The template's fixes become one step in the enclosing file's queue, ahead of fixes from the
  // placing object's own keys, which are read later.
  enclosing->deferred.push_back([placed] { placed->RunDeferred(); });
  return root;
}

void SceneBuilder::FreeAll() {
  // The root of a placed template can be recorded twice, by its own BuildObject and by the one
  // placing it. Holding ids and resolving each anew lets an entry whose object is gone be skipped.
  for (ObjectId id : madeRoots_)
    if (SceneObject* o = world_.Resolve(id)) world_.FreeDormant(o);
  madeRoots_.clear();
}

// Keys are applied over whatever a template has already set, and keys left out change nothing. The
// context's path and current object point at this object during the work and are put back at the
// end.
SceneObject* SceneBuilder::BuildObject(const Json& desc, SceneObject* parent, LoadContext& ctx) {
  if (!desc.is_object()) ctx.Fail("an object must be a JSON object, got " + TypeNameOfJson(desc));
  std::string savedPath = ctx.objectPath;
  SceneObject* savedObject = ctx.currentObject;

  SceneObject* o = nullptr;
  bool fromTemplate = desc.contains("template");
  if (fromTemplate) {
    if (!desc["template"].is_string()) ctx.Fail("\"template\" must name a template");
    const Json* with = nullptr;
    if (desc.contains("with")) {
      if (!desc["with"].is_object()) ctx.Fail("\"with\" must be an object of values");
      with = &desc["with"];
    }
    o = BuildTemplateTree(world_.GetAssets().LoadTemplateOrThrow(desc["template"].get<std::string>()), parent,
                          &ctx, with);
  } else {
    if (desc.contains("with")) ctx.Fail("\"with\" fills in a template; this object places none");
    std::string name = "Object";
    if (desc.contains("name") && desc["name"].is_string()) name = desc["name"].get<std::string>();
    o = world_.NewObject(name, parent, true);
  }
  if (!parent) madeRoots_.push_back(o->Id());
  ctx.currentObject = o;

  if (desc.contains("name")) {
    if (!desc["name"].is_string()) ctx.Fail("\"name\" must be a text");
    // For a placed template this renames its root; for a plain object it repeats the name given at
    // creation.
    o->name_ = desc["name"].get<std::string>();
  }
  // Taken after the renaming, so error messages show the name the scene file uses.
  ctx.objectPath = o->Path();
  ctx.field.clear();
  if (desc.contains("tag")) {
    ctx.field = "tag";
    ReadField(desc["tag"], o->tag_, ctx);
  }
  if (desc.contains("active")) {
    ctx.field = "active";
    ReadField(desc["active"], o->activeSelf_, ctx);
  }
  if (desc.contains("position")) {
    ctx.field = "position";
    // The whole vector is replaced: [1, 2] on a placed template also resets z to the Vec3 default
    // and does not keep the template's z.
    o->localPosition_ = ReadVec3(desc["position"], ctx, 2);
  }
  if (desc.contains("rotation")) {
    ctx.field = "rotation";
    o->localRotation_ = ReadFloat(desc["rotation"], ctx);
  }
  if (desc.contains("scale")) {
    ctx.field = "scale";
    o->localScale_ = ReadVec3(desc["scale"], ctx, 2).XY();
  }
  ctx.field.clear();

  if (desc.contains("components")) {
    if (!desc["components"].is_array()) ctx.Fail("\"components\" must be a list");
    for (auto& c : desc["components"]) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        ctx.Fail("every component needs a \"type\"");
      std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Get().Find(typeName);
      if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
      // On a placed template an entry changes the component the template brought. On a plain
      // object each entry adds a new one, so a type may be listed twice.
      ApplyComponent(o, *type, c, ctx, fromTemplate);
    }
  }
  for (auto& [key, value] : desc.items()) {
    if (IsObjectKey(key)) continue;
    auto shorthand = Shorthands().find(key);
    if (shorthand == Shorthands().end()) ctx.Fail("unknown key \"" + key + "\"");
    const ComponentType* type = ComponentRegistry::Get().Find(shorthand->second);
    if (!type) ctx.Fail("the key \"" + key + "\" needs the component " + shorthand->second);
    // Shorthands merge in both cases, so one that names a type already in "components" adds to
    // that component instead of creating a second.
    ApplyComponent(o, *type, value, ctx, true);
  }
  if (desc.contains("children")) {
    if (!desc["children"].is_array()) ctx.Fail("\"children\" must be a list");
    // Children come on top of those a template brought; a matching name does not merge them.
    for (auto& child : desc["children"]) BuildObject(child, o, ctx);
  }
  // The parent may still have more children to read, and their references and messages depend on
  // its own values being back.
  ctx.objectPath = savedPath;
  ctx.currentObject = savedObject;
  return o;
}

// When merging, the first component of exactly this type is reused and keeps the fields the
// description leaves out. If there is none, a new one is added.
void SceneBuilder::ApplyComponent(SceneObject* o, const ComponentType& type, const Json& desc,
                                  LoadContext& ctx, bool mergeWithExisting) {
  if (!desc.is_object()) ctx.Fail("the component " + type.name + " must be an object");
  Component* target = nullptr;
  if (mergeWithExisting)
    for (auto& c : o->Components())
      if (&c->Type() == &type) {
        target = c.get();
        break;
      }
  if (!target) {
    if (!type.create) ctx.Fail("the component type " + type.name + " cannot be placed on an object");
    target = o->AddComponent(type);
  }
  if (desc.contains("enabled")) {
    bool enabled = true;
    ctx.field = "enabled";
    ReadField(desc["enabled"], enabled, ctx);
    target->enabled_ = enabled;
  }
  // The field readers cast the untyped pointer back to the concrete component class, so it must
  // come from type.target and not straight from the Component pointer.
  ReadFields(type.fields, desc, type.target(target), ctx, type.name, {"type", "enabled"});
  ctx.field.clear();
}

}  // namespace sw
