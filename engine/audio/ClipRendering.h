// The samples of a recipe's clip, made once, when a device first wants to hear it: music and the longer
// effects on a worker thread (a song takes a good part of a second), short effects at once on the
// caller's thread (under half a millisecond, less than waiting a frame for a worker would cost).
//
//   clip->rendering->Start(WorkerPool::Shared());        // the device, when the clip will be heard
//   if (auto full = clip->rendering->Ready()) Play(full); // polled once a frame until the samples exist
//
// Every holder of the clip shares one rendering. Ready and Wait belong to the main thread: they write what
// the synthesizer had to say (a hard-clipped mix) to the log, once.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sw {

class WorkerPool;

class ClipRendering {
 public:
  // `onWorker`: rendered on a worker thread when started, else on the thread that starts it.
  ClipRendering(nlohmann::json recipe, std::string name, std::string source, bool onWorker);

  // Starts the rendering unless it started already.
  void Start(WorkerPool& workers);
  bool Started() const;
  // The clip with its samples once they exist, else null.
  std::shared_ptr<const AudioClip> Ready();
  // True once the rendering ended without a clip (it is logged).
  bool Failed();
  // The full clip: rendered now on this thread if nobody started it, else waited for.
  std::shared_ptr<const AudioClip> Wait();
  // Memory low: drops the samples when the rendering is done and nobody else holds them (no device
  // plays them, no caller kept the clip), so that the next Start renders them again. The bytes freed.
  size_t Forget();

 private:
  struct State {
    mutable std::mutex mutex;
    std::condition_variable done;
    bool started = false, finished = false, posted = false;
    nlohmann::json recipe;
    std::string name, source;
    std::shared_ptr<const AudioClip> clip;
    std::vector<LogEntry> messages;
    void Run();
  };
  // The result once finished (posting its messages the first time), else null.
  std::shared_ptr<const AudioClip> Take(std::unique_lock<std::mutex>& lock);

  std::shared_ptr<State> state_;
  bool onWorker_;
};

}  // namespace sw
