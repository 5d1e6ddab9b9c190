// BuildingCard: what a placed building is, on a tap (a finger has no hover): its name, its health, what it
// does, what selling it gives back, and for a gun its reach, drawn as a ring around it on the field.
//
// A building part that sells (HandleCollision) opens the card: on a press that did not sell (a finger's
// first tap, which only shows the sell panel), and while a mouse points at it. A tap anywhere else closes
// it, so does the mouse leaving what it opened on, and the building going. The card only shows: what a
// tap sells stays the sell rules' own.
//
//   { "type": "BuildingCard", "panel": "BuildingCard/Canvas/Panel", "reach": "BuildingCard/Reach" }
//
// The panel's labels are its children "Name", "Health", "About" and "Refund"; `reach` is a sprite sized to
// the type's `range` (hidden for a type without one). The texts follow the language shown.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/Building.h"
#include "game/language/LanguageOption.h"

namespace sw {

class BuildingCard : public Component {
 public:
  Ref<SceneObject> panel;
  Ref<SceneObject> reach;

  // The scene's card (if any) for `building`; `byHover`: opened by a mouse pointing at it.
  static void Open(World& world, Building* building, bool byHover);
  // Closes the scene's card if a mouse opened it on `building`.
  static void EndHover(World& world, const Building* building);

  Building* Shown() const { return shown_.Get(); }
  // The lines the card shows for `building` in `language` (for tests and the panel alike).
  struct Lines {
    std::string name, health, about, refund;
  };
  static Lines For(const Building& building, LanguageOption language);

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<BuildingCard>& d) {
    d.Field("panel", &BuildingCard::panel).Field("reach", &BuildingCard::reach);
  }

 private:
  void Show(Building* building, bool byHover);
  void Hide();
  void Write(const Building& building);

  Ref<Building> shown_;
  bool byHover_ = false;
  std::uint64_t openedAt_ = 0;
};

}  // namespace sw
