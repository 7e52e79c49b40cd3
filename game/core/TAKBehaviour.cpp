#include "game/core/TAKBehaviour.h"

#include <utility>

namespace TAK::Common {

engine::Coroutine TAKBehaviour::DoAfterDelay(float delay, Action onComplete) {
  return StartCoroutine(TryEnumerator(delay, std::move(onComplete)));
}

engine::Routine TAKBehaviour::TryEnumerator(float delay, Action onComplete) {
  co_await engine::WaitForSeconds{delay};
  if (onComplete) onComplete();
}

}  // namespace TAK::Common
