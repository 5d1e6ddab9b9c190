// Card: one skill card of the catalogue, shared (shared_ptr) between the catalogue and every screen that
// shows it, so the deck editor's changes to `id`, `state` and `level` are seen everywhere until the next
// load. AngelCard and DemonCard add the colours a card view paints its panel and its name with.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Declaration.h"

namespace sw {

enum class CardState : std::int32_t { Store = 0, Library = 1, Deck = 2 };
SW_ENUM_NAMES(CardState, {"Store", CardState::Store}, {"Library", CardState::Library},
              {"Deck", CardState::Deck})

class Card {
 public:
  Card(std::int32_t _id, std::int32_t _level, CardState _state, std::string _cardName, std::string _cardType,
       std::string _cardEffect, std::string _tImage)
      : id(_id),
        level(_level),
        state(_state),
        cardName(std::move(_cardName)),
        cardType(std::move(_cardType)),
        cardEffect(std::move(_cardEffect)),
        tImage(std::move(_tImage)) {}
  virtual ~Card() = default;

  std::int32_t id;     // also the 1-based position of its picture in the catalogue's list
  std::int32_t level;  // shown on the card
  CardState state;
  std::string cardName;
  std::string cardType;
  std::string cardEffect;
  std::string tImage;  // sprite path under assets/sprites: "cards/card03"
};

using CardPtr = std::shared_ptr<Card>;

class AngelCard : public Card {
 public:
  static constexpr Color panelColor{1, 1, 1, 1};  // white
  static constexpr Color nameColor{0, 1, 1, 1};   // cyan

  AngelCard(std::int32_t _id, std::int32_t _level, CardState _state, std::string _cardName,
            std::string _cardType, std::string _cardEffect, std::string _tImage, Color _cardPanelColor,
            Color _cardNameColor)
      : Card(_id, _level, _state, std::move(_cardName), std::move(_cardType), std::move(_cardEffect),
             std::move(_tImage)),
        cardPanelColor(_cardPanelColor),
        cardNameColor(_cardNameColor) {}

  Color cardPanelColor;
  Color cardNameColor;
};

class DemonCard : public Card {
 public:
  static constexpr Color panelColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};  // yellow
  static constexpr Color nameColor = panelColor;

  DemonCard(std::int32_t _id, std::int32_t _level, CardState _state, std::string _cardName,
            std::string _cardType, std::string _cardEffect, std::string _tImage, Color _cardPanelColor,
            Color _cardNameColor)
      : Card(_id, _level, _state, std::move(_cardName), std::move(_cardType), std::move(_cardEffect),
             std::move(_tImage)),
        cardPanelColor(_cardPanelColor),
        cardNameColor(_cardNameColor) {}

  Color cardPanelColor;
  Color cardNameColor;
};

}  // namespace sw
