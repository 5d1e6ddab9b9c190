#include "game/building/BuildingCard.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/cards/CardStorePref.h"
#include "game/defence/HealthSystem.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"

namespace sw {

namespace {

LanguageOption LanguageShown() {
  const LanguageManager* languages = LanguageManager::Instance();
  return languages ? languages->CurrentLanguage : LanguageOption::English;
}

void SetLabel(SceneObject* panel, const char* child, const std::string& text) {
  if (SceneObject* o = panel->FindChild(child))
    if (Label* label = o->GetComponent<Label>()) label->SetText(text);
}

// The catalogue position of `type`, or -1.
int CataloguePosition(const World& world, const BuildingTypeSO* type) {
  auto list = BuildingTypeListSO::Load(const_cast<World&>(world));
  if (!list) return -1;
  for (size_t i = 0; i < list->list.size(); ++i)
    if (list->list[i].get() == type) return int(i);
  return -1;
}

}  // namespace

void BuildingCard::Open(World& world, Building* building, bool byHover) {
  if (!building) return;
  if (BuildingCard* card = world.FindFirst<BuildingCard>()) card->Show(building, byHover);
}

void BuildingCard::EndHover(World& world, const Building* building) {
  BuildingCard* card = world.FindFirst<BuildingCard>();
  if (card && card->byHover_ && card->shown_.Get() == building) card->Hide();
}

BuildingCard::Lines BuildingCard::For(const Building& building, LanguageOption language) {
  Lines lines;
  const BuildingTypeSO* type = building.buildingType.get();
  const int position = type ? CataloguePosition(building.GetWorld(), type) : -1;
  if (const CardStorePref* store = CardStorePref::Instance(); store && position >= 0) {
    if (auto name = store->loadNameBuildings.find(position); name != store->loadNameBuildings.end())
      lines.name = name->second;
    if (auto about = store->loadDspBuildings.find(position); about != store->loadDspBuildings.end())
      lines.about = about->second;
  }
  if (lines.name.empty() && type) lines.name = type->nameString;
  if (const HealthSystem* health = building.healthSystem.Get())
    lines.health = Notice::Compose("Health: {0} / {1}",
                                   {std::to_string(health->GetHealthAmount()), std::to_string(health->healthAmountMax)},
                                   language);
  if (type)
    lines.refund = Notice::Compose("Sells for {0} Power",
                                   {std::to_string(Building::Refund(type->constructResourceArray.amonut))}, language);
  return lines;
}

void BuildingCard::OnStart() { Hide(); }

void BuildingCard::Show(Building* building, bool byHover) {
  shown_ = building;
  byHover_ = byHover;
  openedAt_ = GetWorld().time.frameCount;
  if (SceneObject* p = panel.Get()) p->SetActive(true);
  Write(*building);
}

void BuildingCard::Hide() {
  shown_ = nullptr;
  byHover_ = false;
  if (SceneObject* p = panel.Get()) p->SetActive(false);
  if (SceneObject* r = reach.Get()) r->SetActive(false);
}

void BuildingCard::Write(const Building& building) {
  if (SceneObject* p = panel.Get()) {
    const Lines lines = For(building, LanguageShown());
    SetLabel(p, "Name", lines.name);
    SetLabel(p, "Health", lines.health);
    SetLabel(p, "About", lines.about);
    SetLabel(p, "Refund", lines.refund);
  }
  SceneObject* ring = reach.Get();
  if (!ring) return;
  const float range = building.buildingType ? building.buildingType->range : 0;
  ring->SetActive(range > 0);
  if (range <= 0) return;
  ring->SetPosition(building.Object().Position());
  if (SpriteRenderer* sprite = ring->GetComponent<SpriteRenderer>()) sprite->size = {2 * range, 2 * range};
}

void BuildingCard::OnFrame() {
  Building* building = shown_.Get();
  if (!building) {
    if (shown_.Id() != ObjectId{}) Hide();  // the building went
    return;
  }
  const Input& input = GetWorld().Get<Input>();
  const bool pressed =
      input.GetMouseButtonDown(0) || (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began);
  if (pressed && openedAt_ != GetWorld().time.frameCount) {
    Hide();
    return;
  }
  Write(*building);  // the health as it is now, the language as shown
}

SW_COMPONENT(BuildingCard)

}  // namespace sw
