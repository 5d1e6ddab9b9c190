// MachineProjectile: a machine-gun shot. It flies along its own Direction (in its own axes) instead of
// homing, hurts the first enemy it touches (without the enemy's hit reaction), and goes back to its
// pool then or after 5 s at most. With no Direction it stays where it is.
#pragma once
#include "game/defence/Projectile.h"

namespace sw {

class MachineProjectile : public Projectile {
 public:
  Vec2 Direction;

  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;

  static void Declare(Declaration<MachineProjectile>& d) {
    DeclareProjectile(d);
    d.Field("Direction", &MachineProjectile::Direction);
  }

 protected:
  void MoveProjectile() override;
};

}  // namespace sw
