/*
 * Each co_await records a wait in the routine's promise, and Advance polls that wait and resumes
 * the routine once it is over. An awaited routine hangs off its parent's promise, so advancing the
 * parent advances the child first. An exception that ends the child is stored, then rethrown in
 * the parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {Wait::Kind::Seconds, Time::NowExact() + w.seconds, Time::FrameCount(), {}};
  return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {Wait::Kind::Realtime, Time::RealtimeExact() + w.seconds,
          Time::FrameCount(), {}};
  return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = {Wait::Kind::Frame, 0.0, Time::FrameCount(), {}};
  return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {Wait::Kind::Until, 0.0, Time::FrameCount(), std::move(w.condition)};
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& c) {
  return {this, c.Release()};
}

bool Routine::promise_type::ChildAwaiter::await_ready() {
  if (!child) return true;
  child.resume();  // the child runs to its first wait at once
  return child.done();
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  parent->wait = {Wait::Kind::Child, 0.0, Time::FrameCount(), {}};
  parent->child = child;
}

void Routine::promise_type::ChildAwaiter::await_resume() {
  // Reached when the child ended: at once (await_ready) or after Advance resumed the parent.
  if (!child) return;
  // Taken out first, because the error lives in the child's promise, which destroy() frees.
  std::exception_ptr error = child.promise().error;
  child.destroy();
  parent->child = {};
  if (error) std::rethrow_exception(error);
}

bool Routine::WaitOver(const Wait& w) {
  // A wait begun in frame 10 is first tested in frame 11, so even a zero-second wait lasts into
  // the next frame.
  if (Time::FrameCount() <= w.frame) return false;
  switch (w.kind) {
    case Wait::Kind::None: return true;
    case Wait::Kind::Seconds: return Time::NowExact() >= w.due - 1e-6;
    case Wait::Kind::Realtime: return Time::RealtimeExact() >= w.due - 1e-6;
    case Wait::Kind::Frame: return true;
    case Wait::Kind::Until: return !w.condition || w.condition();
    case Wait::Kind::Child: return false;
  }
  return true;
}

void Routine::Destroy(Handle h) {
  if (!h) return;
  // The child goes first: its handle is read from the parent's promise, and ChildAwaiter has no
  // destructor that would free it.
  if (h.promise().child) Destroy(h.promise().child);
  h.destroy();
}

bool Routine::Advance(Handle h) {
  if (h.done()) return true;
  promise_type& p = h.promise();
  if (p.wait.kind == Wait::Kind::Child) {
    if (!Advance(p.child)) return false;
    // Child ended: the parent continues (await_resume cleans the child up).
  } else if (!WaitOver(p.wait)) {
    return false;
  }
  // Cleared before resuming, since the resumed body stores its next wait here; clearing afterwards
  // would erase it.
  p.wait = {};
  h.resume();
  return h.done();
}

}  // namespace engine
