// CollisionLayers: the named layers colliders sit in, at most 32, so that a mask is one bit per layer.
// The table starts with the game's layers, in this order: default, enemy, turret, building, area,
// projectile, base. The game adds more by name before data uses them:
//   CollisionLayers::Global().Add("puddle");   // the layer, or none (and an error logged) past 32
// Data names layers, and an unknown name is a load error, so a typo cannot make a layer of its own:
//   { "type": "CircleCollider", "layer": "enemy", "mask": ["turret", "building", "area", "base"] }
// A missing "layer" is "default"; a missing "mask" meets every layer, "mask": [] meets none. Two
// colliders meet when each one's mask holds the other's layer (Meet).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Declaration.h"

namespace sw {

class CollisionLayers;

class CollisionLayer {
 public:
  constexpr CollisionLayer() = default;  // the default layer
  // For engine code that keeps layers by index; names come from the table.
  static constexpr CollisionLayer FromIndex(uint32_t index) { return CollisionLayer(uint8_t(index % 32)); }
  constexpr uint8_t Index() const { return index_; }
  constexpr uint32_t Bit() const { return 1u << index_; }
  constexpr bool operator==(const CollisionLayer&) const = default;

 private:
  friend class CollisionLayers;
  constexpr explicit CollisionLayer(uint8_t index) : index_(index) {}
  uint8_t index_ = 0;
};

struct CollisionMask {
  static constexpr uint32_t kEvery = 0xffffffffu;
  uint32_t bits = kEvery;

  static constexpr CollisionMask None() { return {0}; }
  constexpr bool Has(CollisionLayer layer) const { return (bits & layer.Bit()) != 0; }
  constexpr CollisionMask With(CollisionLayer layer) const { return {bits | layer.Bit()}; }
  constexpr CollisionMask Without(CollisionLayer layer) const { return {bits & ~layer.Bit()}; }
  constexpr bool operator==(const CollisionMask&) const = default;
};

// The symmetric rule: each side's mask holds the other's layer.
constexpr bool Meet(CollisionLayer a, CollisionMask aMask, CollisionLayer b, CollisionMask bMask) {
  return aMask.Has(b) && bMask.Has(a);
}

class CollisionLayers {
 public:
  static constexpr int kMaxLayers = 32;

  CollisionLayers();  // the game's starting list
  // The process-wide table that data and the game use.
  static CollisionLayers& Global();

  std::optional<CollisionLayer> Find(std::string_view name) const;
  // The layer of that name, added if new; none (logged) once all 32 are taken.
  std::optional<CollisionLayer> Add(std::string_view name);
  const std::string& Name(CollisionLayer layer) const { return names_[layer.Index()]; }
  int Count() const { return int(names_.size()); }
  // For code that knows its names: an unknown name is logged and left out (the default layer for Layer).
  CollisionLayer Layer(std::string_view name) const;
  CollisionMask Mask(std::initializer_list<std::string_view> names) const;
  // "default, enemy, ..." for error messages.
  std::string KnownNames() const;

 private:
  std::vector<std::string> names_;
};

template <>
struct FieldCodec<CollisionLayer> {
  static void Read(const Json& j, CollisionLayer& out, LoadContext& ctx);
};
template <>
struct FieldCodec<CollisionMask> {
  static void Read(const Json& j, CollisionMask& out, LoadContext& ctx);
};

}  // namespace sw
