#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// Waits a routine can co_await.
struct WaitForSeconds {
  float seconds;  // game time: the time scale stretches it
};
struct WaitForSecondsRealtime {
  float seconds;  // unscaled
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;  // checked once per frame
};

// A timed routine: a C++20 coroutine that waits in frames and seconds.
//
//   Routine Blink(float d) { co_await WaitForSeconds(d); ... }
//   StartCoroutine(Blink(0.5f));
//
// A routine also awaits another routine, which then runs to its end first. Write routines as
// member functions or free functions with parameters by value: a lambda's captures do not outlive
// the call that made the routine.
class Routine {
 public:
  struct Wait {
    enum class Kind { None, Seconds, Realtime, Frame, Until, Child };
    Kind kind = Kind::None;
    double due = 0.0;
    int64_t frame = 0;  // the frame the wait began in: it never ends within that frame
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    std::coroutine_handle<promise_type> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame w);
    WaitAwaiter await_transform(WaitUntil w);

    struct ChildAwaiter {
      promise_type* parent;
      std::coroutine_handle<promise_type> child;
      bool await_ready();
      void await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume();
    };
    ChildAwaiter await_transform(Routine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

  // Runs a routine until its current wait; true once it has ended. Waits are checked against the
  // engine clock.
  static bool Advance(Handle h);
  static bool WaitOver(const Wait& w);
  // Destroys a started routine together with the routine it awaits, if any.
  static void Destroy(Handle h);

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Handle of a started routine, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

}  // namespace engine
