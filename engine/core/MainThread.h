#pragma once

#include <functional>

namespace engine {

// Work that other threads hand to the main thread. Post is safe from any thread; the frame loop
// drains the queue once per frame, at its start, in posting order.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far; work posted while draining waits for the next drain.
  static void Drain();
  static bool IsMainThread();
  // The thread that calls this becomes the main thread (the runner does, at start-up).
  static void BindToCurrentThread();
  static void Clear();
};

}  // namespace engine
