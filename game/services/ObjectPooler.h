// ObjectPooler: pre-made, inactive copies of one template (a spawner's enemies, a turret's projectiles).
// A copy is free while it is inactive: taking one finds an inactive copy, returning one switches it off.
//
//   SceneObject* shot = pooler->GetInstanceFromPool();   // inactive; place it, then activate it
//   ObjectPooler::ReturnToPool(shot);
//   StartRoutine(ObjectPooler::ReturnToPoolWithDelay(shot, 2.0f));   // on one of the caller's components
//
// The copies are made when the pooler is created, so a level makes no objects while it runs. When every
// copy is busy a fresh one is made; it is not added to the list, so the list never outgrows poolSize.
#pragma once
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"

namespace sw {

class ObjectPooler : public Component {
 public:
  Template objectTemplate;
  int32_t poolSize = 10;

  std::vector<Ref<SceneObject>> _pool;  // Refs: a copy its user destroyed reads null and is passed over
  Ref<SceneObject> _poolContainer;      // "Pool - " + the template's name; the copies live under it

  void OnCreate() override;

  // The first free copy in list order, else a new copy; inactive either way. Null without a template.
  SceneObject* GetInstanceFromPool();
  static void ReturnToPool(SceneObject* instance);
  // Waits `delay` seconds of game time, then returns `instance`.
  static Routine ReturnToPoolWithDelay(Ref<SceneObject> instance, float delay);

  // The name a template's copies carry: its file name without folders.
  static std::string TemplateName(const Template& t);

  static void Declare(Declaration<ObjectPooler>& d) {
    d.Field("objectTemplate", &ObjectPooler::objectTemplate).Field("poolSize", &ObjectPooler::poolSize);
  }

 private:
  void CreatePooler();
  SceneObject* CreateInstance();
};

}  // namespace sw
