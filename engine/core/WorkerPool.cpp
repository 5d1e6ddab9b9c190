#include "engine/core/WorkerPool.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sw {

WorkerPool::WorkerPool(int threads) : size_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool* pool = new WorkerPool(DefaultThreads());
  return *pool;
}

int WorkerPool::DefaultThreads() {
  int cores = int(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 8);
}

void WorkerPool::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    // Started at the first job: a run that never needs them (headless, most tests) has no extra threads.
    if (threads_.empty())
      for (int i = 0; i < size_; ++i) threads_.emplace_back([this] { Work(); });
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    try {
      job();
    } catch (...) {
      // A job reports its own failures to whoever waits for it; the pool goes on.
    }
    job = nullptr;  // what the job held goes before the pool says it is idle
#if defined(__GLIBC__)
    // A job's scratch (a song's float mix, tens of megabytes) was freed into this thread's own malloc
    // arena, which would keep it resident for the rest of the run; give it back.
    malloc_trim(0);
#endif
    lock.lock();
    --running_;
    if (jobs_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace sw
