#include "engine/audio/ClipLibrary.h"

#include <algorithm>

#include "engine/audio/ClipRendering.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sw {
namespace {

// Names come from scene data; keep them to plain file names inside the folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

ClipLibrary::ClipLibrary(std::string audioFolder) : folder(std::move(audioFolder)) {}

std::shared_ptr<const AudioClip> ClipLibrary::Find(const std::string& name) {
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  return cache[name] = Load(name);
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
  auto clip = Find(name);
  return clip && clip->rendering ? clip->rendering->Wait() : clip;
}

ClipLibrary::Dropped ClipLibrary::DropUnused() {
  Dropped dropped;
  for (auto it = cache.begin(); it != cache.end();) {
    const std::shared_ptr<const AudioClip>& clip = it->second;
    if (clip && clip->rendering) {
      if (size_t bytes = clip->rendering->Forget()) {
        ++dropped.clips;
        dropped.bytes += bytes;
      }
    } else if (clip && !clip->samples.empty() && clip.use_count() == 1) {
      ++dropped.clips;
      dropped.bytes += clip->samples.size() * sizeof(int16_t);
      it = cache.erase(it);
      continue;
    }
    ++it;
  }
  return dropped;
}

std::shared_ptr<const AudioClip> ClipLibrary::Load(const std::string& name) const {
  if (!IsPlainName(name)) {
    Log::Error("Audio clip '" + name + "': not a clip name (letters, digits, '_' and '-' only)");
    return nullptr;
  }
  std::string base = Files::Join(folder, name);

  for (const char* extension : {".wav", ".ogg"}) {
    std::string path = base + extension;
    if (!Files::IsFile(path)) continue;
    auto bytes = Files::ReadText(path);
    std::string problem = "it cannot be read";
    std::optional<AudioClip> clip;
    if (bytes) clip = extension[1] == 'w' ? DecodeWav(*bytes, problem) : ProbeOgg(*bytes, problem);
    if (clip) {
      clip->name = name;
      if (extension[1] == 'o') clip->filePath = path;
      return std::make_shared<const AudioClip>(std::move(*clip));
    }
    Log::Error("Audio clip " + path + " is skipped: " + problem);
  }

  std::string recipe = base + ".json";
  if (Files::IsFile(recipe)) {
    auto text = Files::ReadText(recipe);
    if (!text) {
      Log::Error("Audio recipe " + recipe + " cannot be read");
      return nullptr;
    }
    nlohmann::json parsed;
    try {
      parsed = nlohmann::json::parse(*text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
      Log::Error("Audio recipe " + recipe + ": not valid JSON (" + e.what() + ")");
      return nullptr;
    }
    // Read and checked now, so a faulty recipe is reported when first asked for; rendered when heard.
    auto clip = Synth::Describe(parsed, name, recipe);
    if (!clip) return nullptr;
    // Effects up to this long render in under half a millisecond (bench_audio), less than a frame's wait
    // for a worker would cost, so they render on the spot; longer ones (a 1 s chime takes 3 ms) and songs
    // (half a second) on a worker.
    constexpr float kOnTheSpotSeconds = 0.3f;
    bool onWorker = clip->loopable || clip->lengthSeconds > kOnTheSpotSeconds;
    clip->rendering = std::make_shared<ClipRendering>(std::move(parsed), name, recipe, onWorker);
    return std::make_shared<const AudioClip>(std::move(*clip));
  }
  Log::Error("Audio clip '" + name + "' not found: no " + name + ".wav, .ogg or .json in " + folder);
  return nullptr;
}

}  // namespace sw
