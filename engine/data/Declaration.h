// The one place a component (or a data asset, or a plain struct inside one) says what data may set on
// it: its fields by name, and the operations scene data may bind to controls.
//
//   static void Declare(Declaration<HealthSystem>& d) {
//     d.Field("healthAmountMax", &HealthSystem::healthAmountMax)
//      .Operation("Damage", &HealthSystem::Damage);
//   }
//   SW_COMPONENT(HealthSystem)      // in HealthSystem.cpp
//
// Field values convert by the field's type: numbers, booleans, strings, enumerations by name
// (SW_ENUM_NAMES) or number, Vec2/Vec3 ([x, y, z]), Color ([r, g, b, a] or "#rrggbb[aa]"), lists,
// structs that have a Declare, object references by path (Ref<SceneObject>), components on a referenced
// object (Ref<T>), templates and data assets by name, and Bindings.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Name.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Binding.h"
#include "engine/data/LoadContext.h"

namespace sw {

struct TemplateAsset;
using Template = std::shared_ptr<const TemplateAsset>;

// Base of every data asset class (building types, resource kinds, dialogs, skills, the audio mixer).
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  std::string name;  // the asset's file name, without folder or extension
};

template <class T>
class Declaration;

template <class T>
concept Declared = requires(Declaration<T>& d) {
  T::Declare(d);
};

// Names of an enumeration for scene data: SW_ENUM_NAMES(SoundEffect, {"Click", SoundEffect::Click}, ...)
#define SW_ENUM_NAMES(E, ...)                                               \
  inline const std::vector<std::pair<std::string, E>>& EnumNamesOf(E*) {    \
    static const std::vector<std::pair<std::string, E>> names{__VA_ARGS__}; \
    return names;                                                           \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
  EnumNamesOf(e);
};

// Non-template readers, defined in Declaration.cpp.
Template ReadTemplateField(const Json& j, LoadContext& ctx);
std::shared_ptr<DataAsset> ReadDataAssetField(const Json& j, LoadContext& ctx);
void ReadObjectRefField(const Json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign);
void ReadBindingField(const Json& j, Binding& out, LoadContext& ctx);
float ReadFloat(const Json& j, LoadContext& ctx);
Color ReadColor(const Json& j, LoadContext& ctx);
Vec3 ReadVec3(const Json& j, LoadContext& ctx, int minComponents);
std::string TypeNameOfJson(const Json& j);
// The live object of an object argument; throws when the argument is none or its object is gone.
SceneObject* ArgumentObject(const Value& v);

template <class M, class Enable = void>
struct FieldCodec;

template <class M>
void ReadField(const Json& j, M& out, LoadContext& ctx) {
  FieldCodec<M>::Read(j, out, ctx);
}

// Fills a declared struct from a JSON object; an unknown key is an error.
template <class S>
void ReadDeclared(const Json& j, S& out, LoadContext& ctx);

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + TypeNameOfJson(j));
    out = j.get<bool>();
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(const Json& j, M& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number, got " + TypeNameOfJson(j));
    out = j.get<M>();
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static void Read(const Json& j, M& out, LoadContext& ctx) { out = M(ReadFloat(j, ctx)); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + TypeNameOfJson(j));
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Name> {
  static void Read(const Json& j, Name& out, LoadContext& ctx) {
    std::string text;
    FieldCodec<std::string>::Read(j, text, ctx);
    out = Name(text);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      out = E(j.get<int>());
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        for (auto& [name, value] : EnumNamesOf(static_cast<E*>(nullptr)))
          if (name == j.get<std::string>()) {
            out = value;
            return;
          }
        ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    ctx.Fail("expected an enumeration value, got " + TypeNameOfJson(j));
  }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, LoadContext& ctx) { out = ReadVec3(j, ctx, 2).XY(); }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, LoadContext& ctx) { out = ReadVec3(j, ctx, 2); }
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, LoadContext& ctx) { out = ReadColor(j, ctx); }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static void Read(const Json& j, std::vector<M>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + TypeNameOfJson(j));
    out.clear();
    out.resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      ReadField(j[i], out[i], ctx);
    }
    ctx.field = field;
  }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static void Read(const Json& j, Ref<SceneObject>& out, LoadContext& ctx) {
    ReadObjectRefField(j, ctx, [&out](SceneObject* o) { out = o; });
  }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    ReadObjectRefField(j, ctx, [&out, &ctx](SceneObject* o) {
      if (!o) {
        out = nullptr;
        return;
      }
      T* c = o->GetComponent<T>();
      if (!c) ctx.Fail("the object '" + o->Path() + "' has no component of the expected type");
      out = c;
    });
  }
};

template <>
struct FieldCodec<Template> {
  static void Read(const Json& j, Template& out, LoadContext& ctx) { out = ReadTemplateField(j, ctx); }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    auto asset = ReadDataAssetField(j, ctx);
    out = std::dynamic_pointer_cast<T>(asset);
    if (asset && !out) ctx.Fail("the data asset '" + asset->name + "' is not of the expected type");
  }
};

template <>
struct FieldCodec<Binding> {
  static void Read(const Json& j, Binding& out, LoadContext& ctx) { ReadBindingField(j, out, ctx); }
};

template <class S>
struct FieldCodec<S, std::enable_if_t<Declared<S> && !std::is_base_of_v<Component, S>>> {
  static void Read(const Json& j, S& out, LoadContext& ctx) { ReadDeclared(j, out, ctx); }
};

// Converts a bound call's argument to an operation's parameter type, decayed: the caller keeps the value
// while an operation taking `const T&` runs. An object argument goes to a `SceneObject*`, a
// `Ref<SceneObject>` or a component pointer `T*` (that object's T); a gone object or a missing T throws,
// which the call's guard logs.
template <class A>
std::decay_t<A> ArgumentAs(const Value& v) {
  using P = std::decay_t<A>;
  if constexpr (std::is_same_v<P, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw std::invalid_argument("expected a text argument");
  } else if constexpr (std::is_same_v<P, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    throw std::invalid_argument("expected a true/false argument");
  } else if constexpr (std::is_arithmetic_v<P> || std::is_enum_v<P>) {
    if constexpr (NamedEnum<P>) {
      if (auto* s = std::get_if<std::string>(&v)) {
        for (auto& [name, value] : EnumNamesOf(static_cast<P*>(nullptr)))
          if (name == *s) return value;
        throw std::invalid_argument("unknown value \"" + *s + "\"");
      }
    }
    if (auto* i = std::get_if<int>(&v)) return P(*i);
    if (auto* f = std::get_if<float>(&v)) return P(*f);
    if (auto* b = std::get_if<bool>(&v)) return P(*b ? 1 : 0);
    throw std::invalid_argument("expected a number argument");
  } else if constexpr (std::is_same_v<P, Ref<SceneObject>> || std::is_same_v<P, SceneObject*> ||
                       std::is_same_v<P, const SceneObject*>) {
    return ArgumentObject(v);
  } else if constexpr (std::is_pointer_v<P> &&
                       std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<P>>>) {
    using C = std::remove_cv_t<std::remove_pointer_t<P>>;
    SceneObject* object = ArgumentObject(v);
    if (C* c = object->GetComponent<C>()) return c;
    throw std::invalid_argument("the object \"" + object->Path() + "\" has no " +
                                ComponentRegistry::Get().TypeOf<C>().name);
  } else {
    static_assert(sizeof(P) == 0, "bound operations take no argument, a plain value or an object");
  }
}

template <class T>
class Declaration {
 public:
  Declaration(std::vector<FieldInfo>& fields, std::vector<OperationInfo>* operations)
      : fields_(fields), operations_(operations) {}

  template <class C, class M>
  Declaration& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    fields_.push_back({std::move(name), [member](void* target, const Json& j, LoadContext& ctx) {
                         ReadField(j, static_cast<T*>(target)->*member, ctx);
                       }});
    return *this;
  }

  // A field whose value goes through a setter (`void SetX(M)`), e.g. a property with side effects.
  template <class M>
  Declaration& Property(std::string name, std::function<void(T&, M)> set) {
    fields_.push_back({std::move(name), [set](void* target, const Json& j, LoadContext& ctx) {
                         M value{};
                         ReadField(j, value, ctx);
                         set(*static_cast<T*>(target), std::move(value));
                       }});
    return *this;
  }

  template <class C>
  Declaration& Operation(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    operations_->push_back(
        {std::move(name), [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class C, class A>
  Declaration& Operation(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                  "a bound operation takes its argument by value or by const reference");
    operations_->push_back({std::move(name), [fn](Component& c, const Value& v) {
                              std::decay_t<A> argument = ArgumentAs<A>(v);
                              (static_cast<T&>(c).*fn)(std::move(argument));
                            }});
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
  std::vector<OperationInfo>* operations_;
};

void ReadFields(const std::vector<FieldInfo>& fields, const Json& j, void* target, LoadContext& ctx,
                const std::string& owner, std::initializer_list<const char*> reservedKeys);

template <class S>
const std::vector<FieldInfo>& DeclaredFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    Declaration<S> d(f, nullptr);
    S::Declare(d);
    return f;
  }();
  return fields;
}

template <class S>
void ReadDeclared(const Json& j, S& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object, got " + TypeNameOfJson(j));
  ReadFields(DeclaredFields<S>(), j, &out, ctx, "", {});
}

template <class T>
ComponentType MakeComponentType(std::string name) {
  ComponentType t = BareComponentType<T>(std::move(name));
  if constexpr (Declared<T>) {
    Declaration<T> d(t.fields, &t.operations);
    T::Declare(d);
  }
  return t;
}

// Data asset types by name, for the "type" key of assets/data files.
struct DataAssetType {
  std::string name;
  std::function<std::shared_ptr<DataAsset>()> create;
  void* (*target)(DataAsset*) = nullptr;
  std::vector<FieldInfo> fields;
};

class DataAssetRegistry {
 public:
  static DataAssetRegistry& Get();
  const DataAssetType* Find(std::string_view name) const;
  template <class T>
  bool Add(std::string name) {
    DataAssetType t;
    t.name = std::move(name);
    t.create = [] { return std::make_shared<T>(); };
    t.target = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
    if constexpr (Declared<T>) {
      Declaration<T> d(t.fields, nullptr);
      T::Declare(d);
    }
    types_.push_back(std::move(t));
    return true;
  }

 private:
  std::vector<DataAssetType> types_;
};

#define SW_COMPONENT(TYPE)                           \
  static const bool sw_component_registered_##TYPE = \
      (::sw::ComponentRegistry::Get().Add(::sw::MakeComponentType<TYPE>(#TYPE)), true);
#define SW_DATA_ASSET(TYPE) \
  static const bool sw_data_asset_registered_##TYPE = ::sw::DataAssetRegistry::Get().Add<TYPE>(#TYPE);

}  // namespace sw
