// Body: marks its object as a mover. Contacts are only looked for between pairs with at least one
// moving side, so a static trigger meets moving enemies but two statics never report. The colliders
// of the same object are the ones that move (a Body on a parent does not move a child's collider).
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class Body : public Component {
 public:
  // Joins or leaves the physics' movers; the world calls it around OnEnable/OnDisable (which stay free for
  // subclasses).
  static void AttachToEngine(Component& c, bool attached);

  static void Declare(Declaration<Body>&) {}
};

}  // namespace sw
