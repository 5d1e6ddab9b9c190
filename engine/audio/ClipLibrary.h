// Finds the game's sounds by name in one folder (the game's assets/audio) and keeps each once loaded.
//
//   ClipLibrary clips(assetsFolder + "/audio");
//   std::shared_ptr<const AudioClip> hit = clips.Get("Hit");   // null, logged once, when there is none
//   auto song = clips.Find("TitleScene");   // at once: read and checked, rendered when a device wants it
//
// For a name, the first of these that exists and is sound wins:
//   <name>.wav   decoded here into PCM,
//   <name>.ogg   handed to the device as a file (the clip carries its path),
//   <name>.json  a synthesizer recipe, rendered once (see ClipRendering).
// So a recorded sound dropped beside a recipe replaces it with no other change. A damaged file is logged
// and the next one is tried; a name with none logs once and gives null, and the game plays on without it.
// Clips are immutable and shared: keep one library for as long as its clips are wanted, since rendering
// the music takes a moment. The library belongs to the main thread.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sw {

class ClipLibrary {
 public:
  explicit ClipLibrary(std::string folder);

  // The clip with its samples, rendered now (or waited for) if need be.
  std::shared_ptr<const AudioClip> Get(const std::string& name);
  // The clip without waiting: a recipe's comes with its length but, until a device starts its rendering
  // and it is done, without samples (AudioClip::rendering). The same clip for every call.
  std::shared_ptr<const AudioClip> Find(const std::string& name);
  const std::string& Folder() const { return folder; }

  struct Dropped {
    int clips = 0;
    size_t bytes = 0;
  };
  // Memory low: the samples of clips nobody plays or holds go, made again when next wanted: a recipe's
  // rendering is forgotten (rendered again at its next audible Play), a WAV's clip leaves the library
  // (read again at its next Find). Clips a device still has (playing or paused) stay.
  Dropped DropUnused();

 private:
  std::shared_ptr<const AudioClip> Load(const std::string& name) const;

  std::string folder;
  // Misses are kept too, so a missing clip is reported once and not looked for again.
  std::map<std::string, std::shared_ptr<const AudioClip>> cache;
};

}  // namespace sw
