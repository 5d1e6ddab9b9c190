// Assets of the game, loaded by name from the assets folder and cached, so that loading the same name
// twice gives the same object (the game compares building and resource types by identity):
//   templates  assets/templates/<name>.json   object templates, the same form as scene objects
//   data       assets/data/<name>.json        data assets, {"type": "BuildingTypeSO", ...fields}
//   text       assets/text/<name>[.txt]       text resources (the language pair file, card data)
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/data/Declaration.h"

namespace sw {

struct TemplateAsset {
  std::string name;
  std::string file;
  Json json;
  // Whether some text of the template holds a "${name}" that the placing object fills in ("with").
  bool hasParameters = false;
};
using Template = std::shared_ptr<const TemplateAsset>;

class Assets {
 public:
  explicit Assets(std::string folder);
  const std::string& Folder() const { return folder_; }
  std::string PathOf(const std::string& relative) const;

  // Throw LoadError on a missing or malformed file (used while loading other data).
  Template LoadTemplateOrThrow(const std::string& name);
  std::shared_ptr<DataAsset> LoadDataOrThrow(const std::string& name, World& world);
  // What LoadDataOrThrow does once it has read data/<name>.json, with `text` as the file (cached as
  // `name` the same way); the fuzz target of the data assets reads through here.
  std::shared_ptr<DataAsset> LoadDataFromText(const std::string& name, const std::string& text, World& world);
  // Log and return null instead (for game code).
  Template LoadTemplate(const std::string& name);
  template <class T>
  std::shared_ptr<T> Load(const std::string& name, World& world);
  // assets/text/<name>, or with ".txt" added.
  std::optional<std::string> LoadText(const std::string& name) const;
  // Any file of the assets folder by relative path.
  std::optional<std::string> ReadFile(const std::string& relative) const;

  // A JSON file of the assets folder, comments allowed; throws LoadError naming the file.
  static Json ParseJson(const std::string& text, const std::string& file);

 private:
  std::string folder_;
  std::unordered_map<std::string, Template> templates_;
  std::unordered_map<std::string, std::shared_ptr<DataAsset>> data_;
};

template <class T>
std::shared_ptr<T> Assets::Load(const std::string& name, World& world) {
  try {
    auto asset = std::dynamic_pointer_cast<T>(LoadDataOrThrow(name, world));
    if (!asset) Log::Error("Data asset '" + name + "' is not of the expected type");
    return asset;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

}  // namespace sw
