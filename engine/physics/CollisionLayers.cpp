/*
 * Turns layer names into indices and masks through one table, where a name's position is its
 * layer's index. Names are only appended, so an index once handed out keeps its meaning. Lookups
 * from code log an unknown name and carry on, while the field readers at the end report it to the
 * load context.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/core/Log.h"

namespace sw {

// "default" has to stay first, since a default-constructed CollisionLayer has index 0.
CollisionLayers::CollisionLayers()
    : names_{"default", "enemy", "turret", "building", "area", "projectile", "base"} {}

CollisionLayers& CollisionLayers::Global() {
  static CollisionLayers table;
  return table;
}

std::optional<CollisionLayer> CollisionLayers::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return CollisionLayer(uint8_t(i));
  return std::nullopt;
}

std::optional<CollisionLayer> CollisionLayers::Add(std::string_view name) {
  // Looked up before the size check, so a known name still succeeds when the table is full.
  if (auto known = Find(name)) return known;
  if (names_.size() == kMaxLayers) {
    Log::Error("The collision layer \"" + std::string(name) + "\" is one too many: there are " +
               std::to_string(kMaxLayers) + " already (" + KnownNames() + ")");
    return std::nullopt;
  }
  names_.emplace_back(name);
  // With the seven starting names, the first one added gets index 7, bit 128.
  return CollisionLayer(uint8_t(names_.size() - 1));
}

CollisionLayer CollisionLayers::Layer(std::string_view name) const {
  if (auto layer = Find(name)) return *layer;
  Log::Error("Unknown collision layer \"" + std::string(name) + "\" (known: " + KnownNames() +
             "); the default layer is used");
  return {};
}

CollisionMask CollisionLayers::Mask(std::initializer_list<std::string_view> names) const {
  // Starts from None because a default-constructed mask holds every layer; if no name is known,
  // the result meets nothing.
  CollisionMask mask = CollisionMask::None();
  for (std::string_view name : names) {
    if (auto layer = Find(name))
      mask = mask.With(*layer);
    else
      Log::Error("Unknown collision layer \"" + std::string(name) + "\" (known: " + KnownNames() +
                 ") is left out of a mask");
  }
  return mask;
}

std::string CollisionLayers::KnownNames() const {
  std::string known;
  for (const std::string& n : names_) known += (known.empty() ? "" : ", ") + n;
  return known;
}

namespace {
CollisionLayer ReadLayerName(const Json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a collision layer name, got " + TypeNameOfJson(j));
  const CollisionLayers& table = CollisionLayers::Global();
  auto layer = table.Find(j.get<std::string>());
  if (!layer)
    ctx.Fail("unknown collision layer \"" + j.get<std::string>() + "\" (known: " + table.KnownNames() + ")");
  // Relies on Fail not returning, as an empty optional must not be dereferenced.
  return *layer;
}
}  // namespace

void FieldCodec<CollisionLayer>::Read(const Json& j, CollisionLayer& out, LoadContext& ctx) {
  out = ReadLayerName(j, ctx);
}

void FieldCodec<CollisionMask>::Read(const Json& j, CollisionMask& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list of collision layer names, got " + TypeNameOfJson(j));
  // Built aside, so `out` is assigned only after the whole list is read; a repeated name sets the
  // same bit again.
  CollisionMask mask = CollisionMask::None();
  for (const Json& name : j) mask = mask.With(ReadLayerName(name, ctx));
  out = mask;
}

}  // namespace sw
