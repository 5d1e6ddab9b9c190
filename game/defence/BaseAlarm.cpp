#include "game/defence/BaseAlarm.h"

#include <algorithm>

#include "engine/core/RunStatics.h"
#include "engine/core/World.h"
#include "engine/ui/WorldText.h"
#include "game/building/Building.h"
#include "game/cards/CardStorePref.h"
#include "game/services/AudioManager.h"
#include "game/services/Notice.h"

namespace sw {

namespace {
constexpr const char* kMinus = "\xE2\x88\x92";  // "−"
}  // namespace

void BaseAlarm::Arrival(World& world, std::string_view reachedLine, int amount, const std::vector<Hit>& hits) {
  if (BaseAlarm* alarm = world.FindFirst<BaseAlarm>()) alarm->Show(reachedLine, amount, hits);
}

std::string BaseAlarm::ShownName(World& world, const BuildingTypeSO& type) {
  if (const CardStorePref* store = CardStorePref::Instance())
    if (auto catalogue = BuildingTypeListSO::Load(world)) {
      const auto& list = catalogue->list;
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &type)
          if (auto name = store->loadNameBuildings.find(int(i)); name != store->loadNameBuildings.end())
            return name->second;
    }
  return type.nameString;
}

void BaseAlarm::Show(std::string_view reachedLine, int amount, const std::vector<Hit>& hits) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Alarm);
  for (const Hit& hit : hits) {
    if (!hit.building) continue;
    FlashBuilding(*hit.building);
    if (hit.lost <= 0 || !lossText) continue;
    SceneObject* text = GetWorld().Instantiate(lossText, hit.building->Position() + Vec3(0, lossHeight, 0));
    if (WorldText* label = text ? text->GetComponent<WorldText>() : nullptr)
      label->SetText(kMinus + std::to_string(hit.lost));
  }
  if (explained) return;
  explained = true;
  const std::string amountText = std::to_string(amount);
  Notice::Show(GetWorld(), std::string(reachedLine) + ": " + ruleLine, {amountText});
}

void BaseAlarm::FlashBuilding(SceneObject& building) {
  SpriteRenderer* sprite = building.GetComponent<SpriteRenderer>();
  if (!sprite) return;
  for (Flash& flash : flashes_)
    if (flash.sprite.Get() == sprite) {
      flash.left = flashSeconds;  // a second hit keeps the first one's own colour
      return;
    }
  flashes_.push_back({sprite, sprite->color, flashSeconds});
  sprite->color = flashColor;
}

void BaseAlarm::OnStart() { Listen(); }

void BaseAlarm::OnFrame() {
  const float dt = DeltaTime();
  for (Flash& flash : flashes_) {
    flash.left -= dt;
    SpriteRenderer* sprite = flash.sprite.Get();
    if (!sprite) continue;
    if (flash.left <= 0) {
      sprite->color = flash.color;
    } else {
      // Two pulses over the flash's time, from the alarm colour towards the building's own.
      const float phase = flash.left / flashSeconds;
      const float k = phase > 0.5f ? (phase - 0.5f) * 2 : phase * 2;
      const Color& a = flash.color;
      const Color& b = flashColor;
      sprite->color = {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
    }
  }
  std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0 || !f.sprite; });
  Listen();
  WatchApproach();
}

void BaseAlarm::OnDestroy() {
  for (const Ref<HealthSystem>& ref : listened_)
    if (HealthSystem* health = ref.Get()) health->OnDied.Remove(this, &BaseAlarm::Died);
  listened_.clear();
}

void BaseAlarm::Listen() {
  std::erase_if(listened_, [](const Ref<HealthSystem>& r) { return !r; });
  buildings_.Visit(GetWorld(), true, [this](SceneObject& o) {
    HealthSystem* health = PlayerBuildings::HealthOf(o);
    if (!health) return;
    for (const Ref<HealthSystem>& r : listened_)
      if (r.Get() == health) return;
    listened_.push_back(health);
    health->OnDied.Add(this, &BaseAlarm::Died);
  });
}

void BaseAlarm::Died(HealthSystem* sender, const HealthSystem::Args&) {
  if (!sender) return;
  // Once per building: its health may be hit again at 0 before it goes at the end of the frame.
  sender->OnDied.Remove(this, &BaseAlarm::Died);
  std::erase_if(listened_, [sender](const Ref<HealthSystem>& r) { return r.Get() == sender; });
  SceneObject& building = sender->Object();
  if (ruin) GetWorld().Instantiate(ruin, building.Position());
  if (building.CompareTag(PlayerBuildings::baseTag)) {
    Notice::Show(GetWorld(), baseDestroyedLine);
    return;
  }
  const Building* b = building.GetComponent<Building>();
  const std::string name = b && b->buildingType ? ShownName(GetWorld(), *b->buildingType) : building.Name();
  Notice::Show(GetWorld(), destroyedLine, {name});
}

void BaseAlarm::WatchApproach() {
  sinceAnnounced_ += DeltaTime();
  World& world = GetWorld();
  std::erase_if(marked_, [&world](ObjectId id) { return world.Resolve(id) == nullptr; });
  SceneObject* base = world.FindWithTag(PlayerBuildings::baseTag);
  if (!base) return;
  const Vec2 at = base->Position().XY();
  world.FindAllWithTag(enemyTag, found_);
  for (SceneObject* enemy : found_) {
    if (Vec2::Distance(enemy->Position().XY(), at) >= closeDistance) continue;
    if (std::find(marked_.begin(), marked_.end(), enemy->Id()) != marked_.end()) continue;
    marked_.push_back(enemy->Id());
    if (closeMarker) world.Instantiate(closeMarker, enemy);
    if (sinceAnnounced_ >= announceGap) {
      sinceAnnounced_ = 0;
      Notice::Show(world, closeLine);
    }
  }
}

SW_COMPONENT(BaseAlarm)

static const bool explainedReset = RunStatics::Register([] { BaseAlarm::explained = false; });

}  // namespace sw
