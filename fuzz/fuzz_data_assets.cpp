// The game's data assets (assets/data: building types and their list, resource kinds and their list,
// the audio mixer, dialog contents): any bytes given as a data asset file go through the real data
// loader and must load, with every field of its type, or be refused with a clear error; never a crash.
// What loaded is then used as the game uses it (a building type's template footprint and costs, the
// lists' entries, the mixer's levels, a dialog's lines parsed as markup and typed out). fuzz/run seeds
// it with assets/data.
//
// Each input gets assets of its own, so nothing it named stays cached for the next; the assets it names
// (templates, other data assets) still come from the real assets folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/RichText.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/BuildingTypeSO.h"
#include "game/building/ResourceTypeListSO.h"
#include "game/building/ResourceTypeSO.h"
#include "game/language/DialogContent.h"

namespace {

void Use(const sw::BuildingTypeSO& type) {
  (void)type.TemplateFootprint().tag.size();
  if (auto& kind = type.constructResourceArray.resourceType) (void)kind->nameString.size();
  if (auto& kind = type.resourceGeneratorData.resourceType) (void)kind->nameString.size();
}

void Use(const std::shared_ptr<sw::DataAsset>& asset) {
  if (auto* type = dynamic_cast<sw::BuildingTypeSO*>(asset.get())) Use(*type);
  if (auto* list = dynamic_cast<sw::BuildingTypeListSO*>(asset.get())) {
    for (int i = -1; i <= int(list->list.size()); ++i)
      if (sw::BuildingTypeSO* type = list->At(i, "fuzz")) Use(*type);
  }
  if (auto* list = dynamic_cast<sw::ResourceTypeListSO*>(asset.get()))
    for (auto& kind : list->list)
      if (kind) (void)kind->nameString.size();
  if (auto* mixer = dynamic_cast<sw::AudioMixer*>(asset.get())) {
    for (const auto& group : mixer->groups) {
      float level = 0;
      mixer->GetFloat(group.exposedVolume, level);
      mixer->SetFloat(group.exposedVolume, level - 6);
      (void)mixer->LinearGain(group);
    }
  }
  // A dialog's lines are markup that the typewriter shows a character more at a time.
  if (auto* dialog = dynamic_cast<sw::DialogContent*>(asset.get()))
    for (const auto* lines : {&dialog->CNdialogList, &dialog->ENdialogList})
      for (const auto& line : *lines) {
        sw::RichText text = sw::RichText::Parse(line, sw::TextRun{});
        if (text.characters != sw::RichText::CountCodePoints(text.plain)) ::abort();
        for (int shown = 0; shown <= text.characters; shown += 1 + text.characters / 8) {
          auto runs = text.runs;
          sw::RichText::LimitVisible(runs, shown);
        }
      }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sw::World* world = [] {
    sw::Log::SetEcho(false);
    return new sw::World();
  }();
  sw::Log::Captured().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  sw::Assets assets(world->GetAssets().Folder());
  try {
    Use(assets.LoadDataFromText("fuzz/Input", text, *world));
  } catch (const std::exception& e) {
    // Refused: the error must say why.
    if (std::string(e.what()).empty()) ::abort();
  }
  return 0;
}
