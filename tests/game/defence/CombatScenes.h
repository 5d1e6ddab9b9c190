// Small scenes for the combat tests: bare enemies, buildings, a base, and the managers they talk to.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "support/Sim.h"

namespace sw::combat {

using nlohmann::json;

// The audio manager (sounds are heard through the Sim's recording device) and the save manager.
inline json Managers() {
  return json::array({{{"template", "managers/AudioManager"}}, {{"template", "managers/SaveManager"}}});
}

// An enemy that moves only when a test moves it: tag "Enemy", a trigger circle with a Body, health,
// and an animator with short "Hit" and "Die" clips.
inline json BareEnemy(const std::string& name, json position, int health = 100) {
  return {{"name", name},
          {"tag", "Enemy"},
          {"position", position},
          {"components",
           json::array(
               {{{"type", "SpriteRenderer"}, {"sprite", "enemies/rat"}},
                {{"type", "Animator"},
                 {"clips",
                  {{"Hit", {{"duration", 0.2}, {"color", json::parse("[[0,[1,0,0,1]],[0.2,[1,1,1,1]]]")}}},
                   {"Die", {{"duration", 0.4}, {"scale", json::parse("[[0,1],[0.4,0]]")}}}}}},
                {{"type", "CircleCollider"}, {"radius", 0.2}, {"isTrigger", true}},
                {{"type", "Body"}},
                {{"type", "HealthSystem"}, {"healthAmountMax", health}},
                {{"type", "Enemy"}}})}};
}

// A building of the player (or the base, by its tag): a Building of a solar station's type with its health.
inline json Tagged(const std::string& name, const std::string& tag, json position, int health = 100,
                   json extraComponents = json::array()) {
  json components = json::array({{{"type", "HealthSystem"}, {"healthAmountMax", health}},
                                 {{"type", "BuildingTypeHolder"}, {"buildingType", "buildings/SolarStation"}},
                                 {{"type", "Building"}}});
  for (auto& c : extraComponents) components.push_back(c);
  return {{"name", name}, {"tag", tag}, {"position", position}, {"components", components}};
}

inline std::string SceneOf(const json& objects, bool withManagers = true) {
  json all = withManagers ? Managers() : json::array();
  for (auto& o : objects) all.push_back(o);
  return json{{"objects", all}}.dump();
}

inline Template MakeTemplate(const std::string& name, const json& body) {
  auto t = std::make_shared<TemplateAsset>();
  t->name = name;
  t->file = "templates/" + name + ".json";
  t->json = body;
  return t;
}

template <class T>
T& Get(Sim& sim, std::string_view path) {
  SceneObject* o = sim.Find(path);
  T* c = o ? o->template GetComponent<T>() : nullptr;
  if (!c) throw std::runtime_error("no such component at " + std::string(path));
  return *c;
}

}  // namespace sw::combat
