/*
 * Fills a list with inactive copies of one template at creation, then lends them by scanning for
 * the first one that is switched off. Borrowing marks nothing: a caller must activate its copy
 * before asking again, or the same object comes back.
 */
#include "game/services/ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

void ObjectPooler::OnCreate() {
  _pool.clear();
  if (!objectTemplate) {
    Log::Error("ObjectPooler on " + Object().Path() + " has no objectTemplate: nothing is pooled");
    return;
  }
  _poolContainer = GetWorld().CreateObject("Pool - " + TemplateName(objectTemplate));
  CreatePooler();
}

void ObjectPooler::CreatePooler() {
  // A negative poolSize would turn into a huge size_t, so 0 is reserved instead; the loop then
  // makes no copies either.
  _pool.reserve(size_t(poolSize > 0 ? poolSize : 0));
  for (int32_t i = 0; i < poolSize; ++i)
    if (SceneObject* copy = CreateInstance()) _pool.push_back(copy);
}

SceneObject* ObjectPooler::CreateInstance() {
  if (!objectTemplate) return nullptr;
  SceneObject* copy = GetWorld().Instantiate(objectTemplate);
  if (!copy) return nullptr;  // the engine has logged why
  if (SceneObject* container = _poolContainer.Get()) copy->SetParent(container, true);
  Vec3 p = copy->Position();
  // Set after the parenting, so z ends at 1 whatever the move under the container did; x and y are
  // carried over.
  copy->SetPosition({p.x, p.y, 1});
  copy->SetActive(false);
  return copy;
}

SceneObject* ObjectPooler::GetInstanceFromPool() {
  for (auto& ref : _pool) {
    SceneObject* copy = ref.Get();
    if (copy && !copy->ActiveSelf() && !copy->IsDestroyed()) return copy;
  }
  return CreateInstance();
}

void ObjectPooler::ReturnToPool(SceneObject* instance) {
  if (instance) instance->SetActive(false);
}

// The Ref is held by value across the wait, so a copy destroyed meanwhile reads null and
// ReturnToPool ignores it.
Routine ObjectPooler::ReturnToPoolWithDelay(Ref<SceneObject> instance, float delay) {
  co_await Wait(delay);
  ReturnToPool(instance.Get());
}

std::string ObjectPooler::TemplateName(const Template& t) {
  if (!t) return {};
  // "enemies/Slime" gives "Slime"; a name without a slash is used whole.
  size_t slash = t->name.rfind('/');
  return slash == std::string::npos ? t->name : t->name.substr(slash + 1);
}

SW_COMPONENT(ObjectPooler)

}  // namespace sw
