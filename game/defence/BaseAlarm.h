// BaseAlarm: every hit on the player's base seen and explained. A level scene has one (in level/Forecast):
//
// - an enemy reaching the base (Enemy::EndPointReached calls Arrival): the base and every building flash,
//   each that lost health shows the loss rising over it ("−10", `lossText`), the alarm sounds, and the
//   first arrival of the run says why on the scene's notice ("A rat reached the base: every building
//   loses 10", the enemy's `reachedLine` and the rule);
// - a building destroyed (by an arrival or by wear): a ruin and a puff of smoke where it stood (`ruin`)
//   and a line naming it ("Solar Station destroyed");
// - an enemy coming within `closeDistance` of the base: a warning mark over it (`closeMarker`, which walks
//   with it) and, at most once every `announceGap` seconds, "An enemy is close to the base".
//
// Display only: the damage itself is the enemy's (every building loses 10, the base from level three on).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/render/SpriteRenderer.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/PlayerBuildings.h"

namespace sw {

class BaseAlarm : public Component {
 public:
  static constexpr const char* ruleLine = "every building loses {0}";
  static constexpr const char* closeLine = "An enemy is close to the base";
  static constexpr const char* destroyedLine = "{0} destroyed";
  static constexpr const char* baseDestroyedLine = "The base was destroyed";
  static constexpr const char* enemyTag = "Enemy";

  Template lossText;     // a WorldText rising over a building that lost health
  Template ruin;         // left where a building was destroyed
  Template closeMarker;  // put over an enemy close to the base
  float flashSeconds = 0.45f;
  Color flashColor{1, 0.35f, 0.3f, 1};
  float lossHeight = 0.7f;  // over the building's position
  float closeDistance = 3;
  float announceGap = 8;

  // One building's share of an arrival: what it lost (0 for a base the level spares; it flashes anyway).
  struct Hit {
    SceneObject* building;
    int lost;
  };
  // An enemy reached the base: the alarm of the active scene shows it. Nothing without an alarm.
  static void Arrival(World& world, std::string_view reachedLine, int amount, const std::vector<Hit>& hits);

  // The name a player reads for a building of `type`: the card data's name of its catalogue position in
  // the language shown ("Solar Station"), else its type name.
  static std::string ShownName(World& world, const BuildingTypeSO& type);

  // Whether the first arrival of the run has been explained (kept for the run of the app).
  static inline bool explained = false;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  static void Declare(Declaration<BaseAlarm>& d) {
    d.Field("lossText", &BaseAlarm::lossText)
        .Field("ruin", &BaseAlarm::ruin)
        .Field("closeMarker", &BaseAlarm::closeMarker)
        .Field("flashSeconds", &BaseAlarm::flashSeconds)
        .Field("flashColor", &BaseAlarm::flashColor)
        .Field("closeDistance", &BaseAlarm::closeDistance)
        .Field("announceGap", &BaseAlarm::announceGap);
  }

 private:
  struct Flash {
    Ref<SpriteRenderer> sprite;
    Color color;  // its own colour, given back when the flash ends
    float left;
  };
  void Show(std::string_view reachedLine, int amount, const std::vector<Hit>& hits);
  void FlashBuilding(SceneObject& building);
  void Listen();
  void Died(HealthSystem* sender, const HealthSystem::Args& e);
  void WatchApproach();

  std::vector<Flash> flashes_;
  std::vector<Ref<HealthSystem>> listened_;
  std::vector<ObjectId> marked_;  // enemies given a warning mark
  std::vector<SceneObject*> found_;
  PlayerBuildings buildings_;
  float sinceAnnounced_ = 1e9f;
};

}  // namespace sw
