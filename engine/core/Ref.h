// Ref<T>: a handle to a scene object or to a component on one, that reads as null once the object is
// destroyed, even after its storage slot has been reused (slot index + generation). Generations are
// unique across the process, so a handle kept from an earlier world (a test's, a static one) never
// resolves in a later one.
//
//   Ref<Enemy> target = enemy;           // from a live pointer
//   if (target) target->DealDamage(3);   // null once the enemy's object was destroyed
//   target->DealDamage(3);               // throws when it is gone: the hook's guard logs it
//
// Get() and the bool test are the quiet way to ask; -> and * on a dead handle throw std::logic_error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace sw {

class SceneObject;
class Component;

struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNone() const { return index == UINT32_MAX; }
};

// Defined in World.cpp: the live object behind an id, or null.
SceneObject* ResolveObject(ObjectId id);
ObjectId IdOf(const SceneObject* object);
ObjectId IdOf(const Component* component);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? IdOf(p) : ObjectId{}), ptr_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(other.Id()), ptr_(other.Unchecked()) {}

  T* Get() const { return (ptr_ && ResolveObject(id_)) ? ptr_ : nullptr; }
  T* operator->() const { return Live(); }
  T& operator*() const { return *Live(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  ObjectId Id() const { return id_; }
  T* Unchecked() const { return ptr_; }

 private:
  T* Live() const {
    T* p = Get();
    if (!p)
      throw std::logic_error(ptr_ ? "used a reference to an object that was destroyed"
                                  : "used an empty reference");
    return p;
  }
  ObjectId id_;
  T* ptr_ = nullptr;
};

}  // namespace sw
