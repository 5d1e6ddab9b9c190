// Waiting routines: C++20 coroutines started on a component and resumed once per frame, after every
// OnFrame. A routine ends when its component's object is disabled or destroyed.
//
//   Routine Blink() {
//     for (;;) { Flip(); co_await Wait(0.5f); }   // half a second of game time
//   }
//   StartRoutine(Blink());
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sw {

class Routine {
 public:
  struct promise_type {
    float wakeTime = 0;      // game time at which a Wait is over
    uint64_t wakeFrame = 0;  // never resumes before this frame
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Suspends for `seconds` of game time (scaled by the game speed); at least until the next frame.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace sw
