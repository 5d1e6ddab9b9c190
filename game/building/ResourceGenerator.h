// ResourceGenerator: a building's repeating timer. Every period flips `isOnce`; at the end of every
// second period a solar station (kind "Power", name "SolarStation") or a wind station (tag
// "windstation") adds `produce` of its kind with a coin sound, and a water collector (kind "Water")
// signals clean water in "LevelOne" (and only chimes in "LevelTwo"). Turret-like buildings run the
// timer for their progress bar only; other buildings just restart it.
//
// The period is the type's `timerMax`, times 0.8 with the third buff and times 1.3 with level one's
// card 5; `produce` is 20, 24 with the first buff. A payment also floats "+N" above the building
// (`payText`, a template with a WorldText; optional).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/building/BuildingTypeSO.h"

namespace sw {

class ResourceGenerator : public Component {
 public:
  static constexpr std::int32_t baseProduce = 20;
  static constexpr float buffOneProduceFactor = 1.2f;
  static constexpr float buffThreePeriodFactor = 0.8f;
  static constexpr float cardFivePeriodFactor = 1.3f;

  std::shared_ptr<BuildingTypeSO> buildingType;
  float timer = 0;
  float timerMax = 0;
  bool isOnce = false;
  std::int32_t produce = baseProduce;
  Template payText;
  Vec3 payTextOffset{0, 0.6f, 0};

  void OnStart() override;
  void OnFrame() override;

  // 0 to 1 over a pair of periods; 0 for a period of 0 or less.
  float GetTimerNormalized() const;
  // 0 to 1 over one period; 0 for a period of 0 or less.
  float GetNormalized() const;

  static void Declare(Declaration<ResourceGenerator>& d) {
    d.Field("timer", &ResourceGenerator::timer)
        .Field("produce", &ResourceGenerator::produce)
        .Field("payText", &ResourceGenerator::payText)
        .Field("payTextOffset", &ResourceGenerator::payTextOffset);
  }

 private:
  enum class Kind { Unknown, WindStation, TurretFamily, Other };
  void Pay();
  void ShowPayment();
  Kind kind_ = Kind::Unknown;
};

}  // namespace sw
