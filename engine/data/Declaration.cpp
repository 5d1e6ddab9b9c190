/*
 * Turns JSON values into field values and bindings, and later runs the calls a binding holds.
 * ReadFields matches each key to a declared field and hands the value to that field's reader,
 * which reports bad input through ctx.Fail, and that throws. Plain values are stored at once.
 * Object references are queued with ctx.Defer, because the object named may not exist yet, so the
 * destination must stay in place until the queued fixes run. Binding::Invoke works after loading
 * and finds component and operation again by name on each call.
 */
#include "engine/data/Declaration.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace sw {

std::string TypeNameOfJson(const Json& j) { return j.type_name(); }

float ReadFloat(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, got " + TypeNameOfJson(j));
  return j.get<float>();
}

// Components left out keep the value a default Vec3 has, so [3, 4] sets x and y and leaves z
// alone. The minimum applies to the list form; the object form may give just one of x, y and z.
Vec3 ReadVec3(const Json& j, LoadContext& ctx, int minComponents) {
  Vec3 v;
  if (j.is_array()) {
    // The upper bound also keeps the index below inside the three entries of parts.
    if (int(j.size()) < minComponents || j.size() > 3)
      ctx.Fail("expected a list of " + std::to_string(minComponents) + " to 3 numbers");
    float* parts[] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < j.size(); ++i) *parts[i] = ReadFloat(j[i], ctx);
    return v;
  }
  if (j.is_object()) {
    if (j.contains("x")) v.x = ReadFloat(j["x"], ctx);
    if (j.contains("y")) v.y = ReadFloat(j["y"], ctx);
    if (j.contains("z")) v.z = ReadFloat(j["z"], ctx);
    return v;
  }
  ctx.Fail("expected a vector [x, y] or [x, y, z], got " + TypeNameOfJson(j));
}

Color ReadColor(const Json& j, LoadContext& ctx) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Color c;
    c.r = ReadFloat(j[0], ctx);
    c.g = ReadFloat(j[1], ctx);
    c.b = ReadFloat(j[2], ctx);
    c.a = j.size() == 4 ? ReadFloat(j[3], ctx) : 1.0f;
    return c;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      char* end = nullptr;
      unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      // A character that is not a hex digit stops strtoul before the terminator, so "#12345g"
      // falls through to the failure at the end.
      if (*end == '\0') {
        // Six digits get an opaque alpha appended, so both lengths unpack alike: "#ff8000" becomes
        // 0xff8000ff, giving r 1, g 128/255, b 0 and a 1.
        if (s.size() == 7) v = (v << 8) | 0xff;
        return {float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f,
                float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
      }
    }
  }
  ctx.Fail("expected a colour [r, g, b, a] or \"#rrggbb[aa]\", got " + j.dump());
}

Template ReadTemplateField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail("expected a template name, got " + TypeNameOfJson(j));
  return ctx.world.GetAssets().LoadTemplateOrThrow(j.get<std::string>());
}

std::shared_ptr<DataAsset> ReadDataAssetField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail("expected a data asset name, got " + TypeNameOfJson(j));
  return ctx.world.GetAssets().LoadDataOrThrow(j.get<std::string>(), ctx.world);
}

// A null clears the reference at once, while a path waits for RunDeferred. The callers' assign
// functions hold references into the object being filled, so that object must not move or die
// before then.
void ReadObjectRefField(const Json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign) {
  if (j.is_null()) {
    assign(nullptr);
    return;
  }
  if (!j.is_string()) ctx.Fail("expected an object path, got " + TypeNameOfJson(j));
  std::string path = j.get<std::string>();
  ctx.Defer([path, assign = std::move(assign)](LoadContext& c) {
    // c.currentObject is the object that was being read when the fix was queued, since Defer
    // restores it before calling this. ResolvePath throws for a wrong path, so assign does not
    // receive null from it.
    assign(path.empty() || path == "." ? c.currentObject : c.ResolvePath(path));
  });
}

// Throws for a wrong kind of value as well as for a dead object, so callers can use the result
// without a null check.
SceneObject* ArgumentObject(const Value& v) {
  auto* ref = std::get_if<Ref<SceneObject>>(&v);
  if (!ref) throw std::invalid_argument("expected an object argument");
  if (SceneObject* object = ref->Get()) return object;
  throw std::invalid_argument("the object argument is gone");
}

namespace {
Value ValueOf(const Json& j, LoadContext& ctx) {
  if (j.is_boolean()) return j.get<bool>();
  // Must come before is_number, which is also true for integers: 2 stays an int, 2.5 becomes a
  // float.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  ctx.Fail("an argument must be a number, true/false, a text or {\"object\": \"Path/To/Object\"}");
}

// {"object": path}: read like a Ref field, so it resolves once every object of the file exists.
void ReadObjectArgument(const Json& j, Binding& out, size_t index, LoadContext& ctx) {
  if (j.size() != 1 || !j.contains("object") || !j["object"].is_string())
    ctx.Fail("an object argument is {\"object\": \"Path/To/Object\"} (\".\" for this object), got " +
             j.dump());
  // The fix finds its call by index when it runs, so the call must already be in out.calls and the
  // list must keep its order until then.
  ReadObjectRefField(j["object"], ctx,
                     [&out, index](SceneObject* o) { out.calls[index].argument = Ref<SceneObject>(o); });
}
}  // namespace

// Replaces the bound calls and leaves listeners added from code in place. Component type and
// operation are checked here, so a misspelt name stops the load instead of showing up when the
// control is used.
void ReadBindingField(const Json& j, Binding& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list of calls [{\"object\": ..., \"call\": \"Type.Operation\"}]");
  out.calls.clear();
  out.calls.reserve(j.size());
  for (auto& entry : j) {
    if (!entry.is_object() || !entry.contains("call") || !entry["call"].is_string())
      ctx.Fail("every bound call needs \"call\": \"Type.Operation\"");
    std::string call = entry["call"].get<std::string>();
    // The last dot separates the two parts: "A.B.C" would give the type "A.B" and the operation
    // "C".
    size_t dot = call.rfind('.');
    if (dot == std::string::npos) ctx.Fail("\"" + call + "\" is not of the form Type.Operation");
    BoundCall bound;
    bound.componentType = call.substr(0, dot);
    bound.operation = call.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::Get().Find(bound.componentType);
    if (!type) ctx.Fail("unknown component type \"" + bound.componentType + "\" in \"" + call + "\"");
    if (!type->FindOperation(bound.operation))
      ctx.Fail("the component " + bound.componentType + " has no bindable operation \"" + bound.operation +
               "\"");
    const Json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
    bound.hasArgument = arg != nullptr;
    // An object argument is left for after the push below, because its fix writes into the stored
    // call and not into this local one.
    if (arg && !arg->is_object()) bound.argument = ValueOf(*arg, ctx);
    for (auto& [key, value] : entry.items())
      if (key != "object" && key != "call" && key != "arg")
        ctx.Fail("unknown key \"" + key + "\" in a bound call");
    std::string path =
        entry.contains("object") && entry["object"].is_string() ? entry["object"].get<std::string>() : "";
    size_t index = out.calls.size();
    out.calls.push_back(std::move(bound));
    if (arg && arg->is_object()) ReadObjectArgument(*arg, out, index, ctx);
    // Whether the target has the component can be checked only now that all objects and their
    // components are built. Types are compared by address, so both sides must be the registry's
    // own entry.
    ctx.Defer([&out, index, path, type](LoadContext& c) {
      SceneObject* target = path.empty() || path == "." ? c.currentObject : c.ResolvePath(path);
      bool has = false;
      for (auto& comp : target->Components()) has = has || &comp->Type() == type;
      if (!has) c.Fail("the object \"" + target->Path() + "\" has no " + type->name + " to call");
      out.calls[index].target = target;
    });
  }
}

// Keys in reservedKeys are left to the caller and "comment" is ignored; any other key without a
// declared field fails the load, with the known names in the message. Fields absent from the JSON
// keep the value they had, which lets an object override just part of what its template set.
void ReadFields(const std::vector<FieldInfo>& fields, const Json& j, void* target, LoadContext& ctx,
                const std::string& owner, std::initializer_list<const char*> reservedKeys) {
  std::string savedField = ctx.field;
  for (auto& [key, value] : j.items()) {
    bool reserved = false;
    for (const char* r : reservedKeys) reserved = reserved || key == r;
    if (reserved || key == "comment") continue;
    const FieldInfo* field = nullptr;
    for (auto& f : fields)
      if (f.name == key) {
        field = &f;
        break;
      }
    // Nested reads build up a path for error messages: inside "waves[1]" the key "count" is
    // reported as "waves[1].count".
    ctx.field = savedField.empty() ? key : savedField + "." + key;
    if (!field) {
      std::string known;
      for (auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
      ctx.Fail("unknown field" + (owner.empty() ? std::string() : " of " + owner) +
               (known.empty() ? std::string(" (it has none)") : " (known: " + known + ")"));
    }
    // A struct inside a field comes through here again. Just the call that opened the read may
    // close it, otherwise references read later in the same outer field would lose their link to
    // it.
    const bool outermost = ctx.BeginFieldRead(target, field);
    field->read(target, value, ctx);
    if (outermost) ctx.EndFieldRead();
  }
  ctx.field = savedField;
}

DataAssetRegistry& DataAssetRegistry::Get() {
  // Built on first use, because SW_DATA_ASSET registers types from static initialisers, whose
  // order across source files is not fixed.
  static DataAssetRegistry registry;
  return registry;
}

// The result points into a vector, so a later Add may invalidate it. If a name was added twice,
// the first entry is found.
const DataAssetType* DataAssetRegistry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t.name == name) return &t;
  return nullptr;
}

void Binding::Invoke(const Value& dynamicArgument) const {
  for (auto& call : calls) {
    SceneObject* target = call.target.Get();
    if (!target) {
      Log::Error("A bound call to " + call.componentType + "." + call.operation + " has lost its object");
      continue;
    }
    Component* component = nullptr;
    // Looked up anew because components can change after loading. With several of the same type,
    // the first one gets the call.
    for (auto& c : target->Components())
      if (c->Type().name == call.componentType) {
        component = c.get();
        break;
      }
    const OperationInfo* op = component ? component->Type().FindOperation(call.operation) : nullptr;
    if (!op) {
      Log::Error(target->Path() + " has no " + call.componentType + "." + call.operation + " to call");
      continue;
    }
    // An "arg" from the scene file wins over the control's value: with "arg": 2, a slider at 0.7
    // still passes 2.
    const Value& argument = call.hasArgument ? call.argument : dynamicArgument;
    target->GetWorld().Guard(*component, call.operation.c_str(), [&] { op->call(*component, argument); });
  }
  // Listeners run after the bound calls and receive the control's own value, even where a call
  // used its fixed argument.
  for (auto& listener : listeners) listener(dynamicArgument);
}

}  // namespace sw
