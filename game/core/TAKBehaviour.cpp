/*
 * Each delayed call is listed under its own key with its coroutine handle, so waiting calls can be
 * stopped together and a finished one can drop its own entry.
 */
#include "game/core/TAKBehaviour.h"

#include <algorithm>
#include <utility>

namespace TAK::Common {

engine::Coroutine TAKBehaviour::DoAfterDelay(float delay, Action onComplete) {
  const std::uint64_t key = ++nextDelayedKey_;
  const engine::Coroutine handle = StartCoroutine(DelayedCall(key, delay, std::move(onComplete)));
  if (handle) delayed_.emplace_back(key, handle);
  return handle;
}

void TAKBehaviour::CancelDelayedCalls() {
  // The list is emptied before the first stop, so the loop walks a private copy that nothing else
  // can change.
  const auto waiting = std::exchange(delayed_, {});
  for (const auto& [key, handle] : waiting) StopCoroutine(handle);
}

engine::Routine TAKBehaviour::DelayedCall(std::uint64_t key, float delay, Action onComplete) {
  co_await engine::WaitForSeconds{delay};
  // The entry goes before the callback runs, so a callback that calls CancelDelayedCalls does not
  // stop the routine it is running in.
  std::erase_if(delayed_, [key](const auto& entry) { return entry.first == key; });
  if (onComplete) onComplete();
}

engine::Routine TAKBehaviour::TryEnumerator(float delay, Action onComplete) {
  co_await engine::WaitForSeconds{delay};
  if (onComplete) onComplete();
}

}  // namespace TAK::Common
