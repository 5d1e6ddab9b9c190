// A few threads for slow work the frame must not wait for: rendering music, rasterising sprites. Jobs run
// in the order given; what they make goes back to the main thread through state the job shares with its
// owner (a job must not touch the world or the log, which belong to the main thread).
//
//   WorkerPool::Shared().Submit([state] { state->Render(); });
//
// Shared() is sized by the machine: one thread fewer than its cores, at least one, at most eight. It is
// never destroyed, so a job still running while the process exits finds its pool intact; a job holds
// whatever it uses by shared_ptr for the same reason.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sw {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  // Waits for the job running on each thread; jobs not yet started are dropped.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static WorkerPool& Shared();
  static int DefaultThreads();

  void Submit(std::function<void()> job);
  // Blocks until every job given so far has finished (tests, and the end of a benchmark).
  void WaitIdle();
  int Threads() const { return size_; }

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  int running_ = 0;
  bool stopping_ = false;
  int size_;
  std::vector<std::thread> threads_;  // started at the first Submit
};

}  // namespace sw
