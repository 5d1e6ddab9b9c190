// CardDisplay: a card view (the template cards/CardView). When it starts it shows `card`: name, level,
// picture, type line and effect, the panel in the card's panel colour, the name in its name colour, and
// the frame of the card's side. A view without a card stays as the template has it (the card's back).
//
//   SceneObject* view = world.Instantiate(cardTemplate, panel);
//   view->GetComponent<CardDisplay>()->card = store->FindCard(3);   // shown from the next frame
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/cards/Card.h"

namespace sw {

class CardDisplay : public Component {
 public:
  std::int32_t id = 0;
  CardState state = CardState::Store;  // on this screen; ZoomUI marks it for the other panel
  Ref<Label> cardType;
  Ref<Label> cardLevel;
  Ref<Label> cardName;
  Ref<Label> cardDiscription;
  Ref<Picture> cardImage;
  Ref<Image> panel;
  CardPtr card;  // shared with the catalogue

  // The side's look beyond the two colours: the frame image and its sprite per side, and the face (all
  // the card's parts) that a view with a card shows over the template's back. Any may be left out.
  Ref<Image> frame;
  std::string angelFrame;
  std::string demonFrame;
  Ref<SceneObject> face;

  void OnStart() override { ShowCard(); }
  void ShowCard();
  // The card's name, type line and effect again (after a change of language), nothing else.
  void ShowTexts();

  static void Declare(Declaration<CardDisplay>& d) {
    d.Field("id", &CardDisplay::id)
        .Field("state", &CardDisplay::state)
        .Field("cardType", &CardDisplay::cardType)
        .Field("cardLevel", &CardDisplay::cardLevel)
        .Field("cardName", &CardDisplay::cardName)
        .Field("cardDiscription", &CardDisplay::cardDiscription)
        .Field("cardImage", &CardDisplay::cardImage)
        .Field("panel", &CardDisplay::panel)
        .Field("frame", &CardDisplay::frame)
        .Field("angelFrame", &CardDisplay::angelFrame)
        .Field("demonFrame", &CardDisplay::demonFrame)
        .Field("face", &CardDisplay::face)
        .Operation("ShowCard", &CardDisplay::ShowCard);
  }
};

}  // namespace sw
