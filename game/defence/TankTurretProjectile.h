// TankTurretProjectile: a gun that takes a fresh shot from its pool for every firing, so many can fly
// at once. The shoot centre's gun sounds StrongShoot, every other one Shoot.
#pragma once
#include "game/defence/TurretProjectile.h"

namespace sw {

class TankTurretProjectile : public TurretProjectile {
 public:
  static constexpr const char* shootCenterTag = "shootcenter";

  void FireProjectile(Enemy* enemy);

  void OnFrame() override;

  static void Declare(Declaration<TankTurretProjectile>& d) { DeclareShooter(d); }

 protected:
  void LoadProjectile() override {}

 private:
  bool OnShootCenter() const;
};

}  // namespace sw
