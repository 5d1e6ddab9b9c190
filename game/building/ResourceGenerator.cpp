/*
 * Sets up period, yield and kind once at start, then counts game time each frame. Each elapsed
 * period restarts the timer, and for the kinds that work in pairs it flips isOnce; the flip back
 * to false is the moment that pays or signals water. Pay credits the ResourceManager and then
 * shows the amount. The progress getters only read this state.
 */
#include "game/building/ResourceGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/WorldText.h"
#include "game/building/BuildingTypeHolder.h"
#include "game/building/ResourceManager.h"
#include "game/levels/LevelOneController.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {

void PlayCoins() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Coins);
}

}  // namespace

void ResourceGenerator::OnStart() {
  BuildingTypeHolder* holder = GetComponent<BuildingTypeHolder>();
  buildingType = holder ? holder->buildingType : nullptr;
  if (!buildingType) {
    // buildingType stays null on this path, which is what makes OnFrame return at once.
    Log::Error("ResourceGenerator on \"" + Object().Path() +
               "\": no BuildingTypeHolder with a type; it stays idle");
    return;
  }
  timerMax = buildingType->resourceGeneratorData.timerMax;
  produce = baseProduce;
  SaveManager* save = SaveManager::Instance();
  // Reloads the record before the buff flags are read below.
  if (save) save->LoadLevel();
  // 20 × 1.2 gives 24; the cast drops any fraction.
  if (save && save->isBuffOne) produce = std::int32_t(float(produce) * buffOneProduceFactor);
  if (save && save->isBuffThree) timerMax *= buffThreePeriodFactor;
  // The two factors multiply: a 5 second period becomes 4 with the third buff and 5.2 with the
  // card as well.
  if (LevelOneController::isCard5) timerMax *= cardFivePeriodFactor;

  // The tag is compared once here, so OnFrame can switch on kind_ instead of comparing it every
  // period.
  const std::string& tag = buildingType->TemplateFootprint().tag;
  if (tag == "windstation")
    kind_ = Kind::WindStation;
  else if (tag == "turret" || tag == "shootcenter" || tag == "defenseholder")
    kind_ = Kind::TurretFamily;
  else
    kind_ = Kind::Other;
}

float ResourceGenerator::GetTimerNormalized() const {
  if (timerMax <= 0) return 0;
  // Each period fills half of the range. With a period of 5 and the timer at 2.5, this is 0.25 in
  // the first period and 0.75 in the second.
  return timer * 0.5f / timerMax + (isOnce ? 0.5f : 0);
}

float ResourceGenerator::GetNormalized() const { return timerMax > 0 ? timer / timerMax : 0; }

void ResourceGenerator::OnFrame() {
  if (!buildingType) return;
  timer += DeltaTime();
  if (timer <= timerMax) return;
  // Time beyond the period is dropped, so one long frame ends a single period.
  timer = 0;
  const ResourceTypeSO* produced = buildingType->resourceGeneratorData.resourceType.get();
  switch (kind_) {
    case Kind::WindStation: {
      // The old value decides: false to true ends the first period without pay, true to false ends
      // the second and pays. With a period of 5, pay comes roughly every 10 seconds.
      bool wasOnce = isOnce;
      isOnce = !isOnce;
      if (wasOnce) Pay();
      return;
    }
    case Kind::TurretFamily:
      // Flipped although nothing is paid, because GetTimerNormalized needs it to show the second
      // half.
      isOnce = !isOnce;
      return;
    case Kind::Other:
    case Kind::Unknown:
      break;
  }
  // The resource is matched by asset name but the building by nameString, so changing that text in
  // the data stops the payment.
  if (produced && produced->name == "Power" && buildingType->nameString == "SolarStation") {
    bool wasOnce = isOnce;
    isOnce = !isOnce;
    if (wasOnce) Pay();
  } else if (produced && produced->name == "Water") {
    bool wasOnce = isOnce;
    isOnce = !isOnce;
    if (!wasOnce) return;
    const std::string& scene = GetWorld().ActiveSceneName();
    if (scene == "LevelOne") {
      PlayCoins();
      // Nothing in this class sets the flag back, so later pairs only repeat the sound and the
      // assignment.
      if (ResourceManager* resources = ResourceManager::Instance()) resources->isWaterClear = true;
    } else if (scene == "LevelTwo") {
      PlayCoins();
    }
  }
}

void ResourceGenerator::Pay() {
  PlayCoins();
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) {
    Log::Error("ResourceGenerator on \"" + Object().Path() + "\": no ResourceManager to pay into");
    return;
  }
  resources->AddResource(buildingType->resourceGeneratorData.resourceType.get(), produce);
  ShowPayment();
}

void ResourceGenerator::ShowPayment() {
  // The label is optional; the resource has already been added by the time this returns early.
  if (!payText) return;
  SceneObject* label = GetWorld().Instantiate(payText, Object().Position() + payTextOffset);
  if (!label) return;
  if (WorldText* text = label->GetComponentInChildren<WorldText>())
    text->SetText("+" + std::to_string(produce));
}

SW_COMPONENT(ResourceGenerator)

}  // namespace sw
