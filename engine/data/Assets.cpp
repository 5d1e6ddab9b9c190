/*
 * Turns asset names into file paths under one folder, reads the files and builds templates and
 * data assets from their JSON. Templates and data assets are looked up in a map by name first, so
 * a repeated load skips the disk, while text is read again on each call. A data asset is built in
 * two stages, with its entry in the map made before its fields are filled.
 */
#include "engine/data/Assets.h"

#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace sw {

Assets::Assets(std::string folder) : folder_(std::move(folder)) {}

std::string Assets::PathOf(const std::string& relative) const { return Files::Join(folder_, relative); }

std::optional<std::string> Assets::ReadFile(const std::string& relative) const {
  // Asset names come from data files: keep them inside the assets folder.
  if (relative.find("..") != std::string::npos || (!relative.empty() && relative[0] == '/'))
    return std::nullopt;
  return Files::ReadText(PathOf(relative));
}

std::optional<std::string> Assets::LoadText(const std::string& name) const {
  // The exact name wins: "cards" tries text/cards first, then text/cards.txt.
  if (auto text = ReadFile("text/" + name)) return text;
  return ReadFile("text/" + name + ".txt");
}

Json Assets::ParseJson(const std::string& text, const std::string& file) {
  try {
    // The third argument makes a syntax error throw, which the catch below relies on to add the
    // file name.
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    throw LoadError(file + ": not valid JSON: " + e.what());
  }
}

Template Assets::LoadTemplateOrThrow(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  std::string file = "templates/" + name + ".json";
  auto text = ReadFile(file);
  if (!text) throw LoadError("no template \"" + name + "\" (" + PathOf(file) + ")");
  auto asset = std::make_shared<TemplateAsset>();
  asset->name = name;
  asset->file = file;
  asset->json = ParseJson(*text, file);
  if (!asset->json.is_object()) throw LoadError(file + ": a template holds one object");
  // Searches the raw text, comments included, not the parsed values.
  asset->hasParameters = text->find("${") != std::string::npos;
  // Stored only after parsing and the object check, so a failed load leaves no entry and the next
  // call reads the file again.
  templates_[name] = asset;
  return asset;
}

Template Assets::LoadTemplate(const std::string& name) {
  try {
    return LoadTemplateOrThrow(name);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

std::shared_ptr<DataAsset> Assets::LoadDataOrThrow(const std::string& name, World& world) {
  if (auto it = data_.find(name); it != data_.end()) return it->second;
  std::string file = "data/" + name + ".json";
  auto text = ReadFile(file);
  if (!text) throw LoadError("no data asset \"" + name + "\" (" + PathOf(file) + ")");
  return LoadDataFromText(name, *text, world);
}

// Does not look in the cache: a second call with the same name replaces the entry, while earlier
// holders keep their old object.
std::shared_ptr<DataAsset> Assets::LoadDataFromText(const std::string& name, const std::string& text,
                                                    World& world) {
  std::string file = "data/" + name + ".json";
  Json json = ParseJson(text, file);
  LoadContext ctx(world, file);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    ctx.Fail("a data asset is an object with a \"type\"");
  const DataAssetType* type = DataAssetRegistry::Get().Find(json["type"].get<std::string>());
  if (!type) ctx.Fail("unknown data asset type \"" + json["type"].get<std::string>() + "\"");
  auto asset = type->create();
  // For "buildings/farm" the slash is at 9, so the asset is called "farm"; the cache key stays the
  // full name.
  size_t slash = name.rfind('/');
  asset->name = slash == std::string::npos ? name : name.substr(slash + 1);
  // Cached before its fields are read, so assets may name each other.
  data_[name] = asset;
  try {
    ReadFields(type->fields, json, type->target(asset.get()), ctx, type->name, {"type"});
    ctx.RunDeferred();
  } catch (...) {
    // Without this, the next load of the name would return the half-filled asset as if it had
    // succeeded.
    data_.erase(name);
    throw;
  }
  return asset;
}

}  // namespace sw
