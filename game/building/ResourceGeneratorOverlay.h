// ResourceGeneratorOverlay: a generator's progress bar. Its child "bar" is scaled along x by the
// generator's progress over a pair of periods: (progress × 0.8833306, 0.4811428).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/ResourceGenerator.h"

namespace sw {

class ResourceGeneratorOverlay : public Component {
 public:
  static constexpr float barWidth = 0.8833306f;
  static constexpr float barHeight = 0.4811428f;

  Ref<ResourceGenerator> resourceGenerator;

  void OnFrame() override;

  static void Declare(Declaration<ResourceGeneratorOverlay>& d) {
    d.Field("resourceGenerator", &ResourceGeneratorOverlay::resourceGenerator);
  }

 private:
  Ref<SceneObject> bar_;
  bool reported_ = false;
};

}  // namespace sw
