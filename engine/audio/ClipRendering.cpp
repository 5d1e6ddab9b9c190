/*
 * Runs a recipe through the synthesizer at most once and lets the main thread poll or wait for the
 * result. Whichever of Start and Wait comes first claims the work by setting started under the
 * lock. Run then stores the clip and sets finished, and the result is collected through Take.
 */
#include "engine/audio/ClipRendering.h"

#include "engine/audio/Synth.h"
#include "engine/core/WorkerPool.h"

namespace sw {

ClipRendering::ClipRendering(nlohmann::json recipe, std::string name, std::string source, bool onWorker)
    : state_(std::make_shared<State>()), onWorker_(onWorker) {
  state_->recipe = std::move(recipe);
  state_->name = std::move(name);
  state_->source = std::move(source);
}

void ClipRendering::State::Run() {
  // Only this thread reads the recipe once `started` is set, so it is read without the lock.
  std::vector<LogEntry> said;
  auto rendered = Synth::Render(recipe, name, source, said);
  // Locked only after rendering, so polling Ready meanwhile does not block for the whole song.
  std::lock_guard lock(mutex);
  if (rendered) clip = std::make_shared<const AudioClip>(std::move(*rendered));
  messages = std::move(said);
  recipe = nullptr;  // not wanted again
  finished = true;
  done.notify_all();
}

void ClipRendering::Start(WorkerPool& workers) {
  {
    // The lock must end with this block: Run takes the same mutex and would deadlock on this
    // thread.
    std::lock_guard lock(state_->mutex);
    if (state_->started) return;
    state_->started = true;
  }
  // The task shares ownership of the state, so this object may be destroyed while the worker is
  // busy.
  if (onWorker_)
    workers.Submit([state = state_] { state->Run(); });
  else
    state_->Run();
}

bool ClipRendering::Started() const {
  std::lock_guard lock(state_->mutex);
  return state_->started;
}

// Called and left with the lock held, but released while logging. Setting posted first keeps the
// messages from being logged twice.
std::shared_ptr<const AudioClip> ClipRendering::Take(std::unique_lock<std::mutex>& lock) {
  if (!state_->finished) return nullptr;
  if (!state_->posted) {
    state_->posted = true;
    std::vector<LogEntry> messages = std::move(state_->messages);
    lock.unlock();
    for (const LogEntry& m : messages) Log::Write(m.level, m.message);
    lock.lock();
  }
  return state_->clip;
}

std::shared_ptr<const AudioClip> ClipRendering::Ready() {
  std::unique_lock lock(state_->mutex);
  return Take(lock);
}

bool ClipRendering::Failed() {
  std::unique_lock lock(state_->mutex);
  return state_->finished && !Take(lock);
}

std::shared_ptr<const AudioClip> ClipRendering::Wait() {
  std::unique_lock lock(state_->mutex);
  if (!state_->started) {
    state_->started = true;
    lock.unlock();
    state_->Run();
    lock.lock();
  }
  // The predicate is tested before sleeping, so a finished rendering passes at once.
  state_->done.wait(lock, [&] { return state_->finished; });
  return Take(lock);
}

}  // namespace sw
