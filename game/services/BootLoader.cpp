#include "game/services/BootLoader.h"

#include "engine/core/World.h"
#include "engine/data/Declaration.h"

namespace sw {

void BootLoader::OnStart() {
  // Straight in, with no transition: the bootstrap shows nothing worth covering, and a cover and uncover
  // would hold the first screen back by most of a second.
  GetWorld().RequestSceneLoad(firstScene);
}

SW_COMPONENT(BootLoader)

}  // namespace sw
