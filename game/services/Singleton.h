// Singleton<T>: base of the long-lived managers. Instance() looks the manager up on every read (the
// world's type index, so it costs one lookup), which means a manager that was destroyed or replaced is
// never handed out, and nothing is ever created by reading it.
//
//   class SaveManager : public Singleton<SaveManager> { ... };
//   if (auto* save = SaveManager::Instance()) save->SaveLevel();
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace sw {

template <class T>
class Singleton : public Component {
 public:
  // The first live, active manager of type T (in creation order), or null.
  static T* Instance() {
    World* world = World::Current();
    m_Instance = world ? world->FindFirst<T>() : nullptr;
    return m_Instance.Get();
  }

 protected:
  // What the last read found; a Ref, so it never dangles between reads.
  static inline Ref<T> m_Instance;
};

}  // namespace sw
