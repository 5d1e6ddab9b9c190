/*
 * Keeps one queue of inactive copies per tag. A copy handed out leaves its queue and comes back
 * only through DeactivateObject, which finds the queue by the item's own tag. The template
 * remembered for each tag supplies a new copy when its queue runs dry.
 */
#include "game/services/Pool.h"

#include "engine/core/World.h"

namespace sw {

void Pool::OnStart() {
  for (const Template& prototype : PooledObjects)
    if (prototype) RegisterObject(prototype);
}

void Pool::RegisterObject(const Template& prototype) {
  std::string tag = TagOf(prototype);
  if (pooledObjectsDic.contains(tag)) return;
  std::deque<Ref<SceneObject>> queue;
  for (int32_t i = 0; i < poolObjsNum; ++i)
    if (SceneObject* copy = MakeCopy(prototype)) queue.push_back(copy);
  // Stored even when no copy could be made: the tag stays known, and ActivateObject can still try
  // to make one.
  pooledObjectsDic[tag] = prototype;
  pool[tag] = std::move(queue);
}

SceneObject* Pool::MakeCopy(const Template& prototype) {
  SceneObject* copy = GetWorld().Instantiate(prototype, &Object());
  if (copy) copy->SetActive(false);
  return copy;
}

// A template's tag is its root object's, which may come from the template it builds on.
std::string Pool::TagOf(const Template& prototype) {
  Template t = prototype;
  // The nearest tag wins: a template without one, built on a template tagged "Enemy", gives
  // "Enemy". The limit of 16 ends a chain that leads back to itself.
  for (int depth = 0; t && depth < 16; ++depth) {
    const Json& j = t->json;
    if (j.contains("tag") && j["tag"].is_string()) return j["tag"].get<std::string>();
    if (!j.contains("template") || !j["template"].is_string()) break;
    t = GetWorld().GetAssets().LoadTemplate(j["template"].get<std::string>());
  }
  return "Untagged";
}

SceneObject* Pool::ActivateObject(const std::string& tag) {
  auto known = pooledObjectsDic.find(tag);
  if (known == pooledObjectsDic.end()) return nullptr;
  auto& queue = pool[tag];
  while (!queue.empty()) {
    SceneObject* next = queue.front().Get();
    queue.pop_front();
    if (next && !next->IsDestroyed()) return next;  // a copy destroyed by its user is gone for good
  }
  // This extra copy joins the queue when it is returned, so a queue can outgrow poolObjsNum.
  return MakeCopy(known->second);
}

void Pool::DeactivateObject(SceneObject* item) {
  if (!item || !pooledObjectsDic.contains(item->Tag())) return;
  item->SetActive(false);
  pool[item->Tag()].push_back(item);
}

SW_COMPONENT(Pool)

}  // namespace sw
