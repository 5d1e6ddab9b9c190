// Pool: a scene's pool keyed by object tag. Before its first frame it makes poolObjsNum inactive copies
// of each template in PooledObjects (the first template of a tag wins) and hands them out by tag.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "game/services/Singleton.h"

namespace sw {

class Pool : public Singleton<Pool> {
 public:
  int32_t poolObjsNum = 10;
  std::vector<Template> PooledObjects;
  std::map<std::string, Template> pooledObjectsDic;
  std::map<std::string, std::deque<Ref<SceneObject>>> pool;

  void OnStart() override;

  // The next free copy of `tag` (taken off its queue), or a new copy when the queue is empty; inactive
  // either way. Null when no template has that tag.
  SceneObject* ActivateObject(const std::string& tag);
  // Switches `item` off and queues it again, when its tag is pooled here; otherwise does nothing.
  void DeactivateObject(SceneObject* item);

  static void Declare(Declaration<Pool>& d) {
    d.Field("poolObjsNum", &Pool::poolObjsNum).Field("PooledObjects", &Pool::PooledObjects);
  }

 private:
  void RegisterObject(const Template& prototype);
  SceneObject* MakeCopy(const Template& prototype);
  std::string TagOf(const Template& prototype);
};

}  // namespace sw
