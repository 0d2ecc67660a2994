// Timed routines: C++20 coroutines owned by a component.
//
//   wh::Routine Blink() {
//     co_await wh::Wait(0.5f);          // game time (stops while the time scale is 0)
//     co_await wh::WaitRealtime(1.0f);  // real time
//     co_await wh::NextFrame();
//     co_await OtherRoutine();          // runs a nested routine to its end
//   }
//
// A routine starts running at once when its component starts it, up to its first wait. Its
// owner resumes it after the frame's ticks. It ends with its component or scene, and stops when
// its object is deactivated. A routine's state machine: Running -> Waiting -> ... -> Done.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace wh {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;  // in game or real time, as `wait` says
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<> continuation;  // the parent, for a nested routine
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept {}
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another one runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  // Starts the nested routine at once (symmetric transfer); it runs up to its first wait.
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = handle_;
    return handle_;
  }
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. The clock values are read from the running world when the wait begins.
struct WaitAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds}; }
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0f}; }

}  // namespace wh
