#pragma once

namespace steady {

// Heap allocations (operator new) the calling thread makes between the two calls. Other threads
// (the sound library's worker) are not counted.
void BeginCounting();
long EndCounting();

// Leaves out what runs in its scope: a test's stand-ins for the player's finger.
class Uncounted {
 public:
  Uncounted();
  ~Uncounted();
  Uncounted(const Uncounted&) = delete;
  Uncounted& operator=(const Uncounted&) = delete;

 private:
  bool was_;
};

}  // namespace steady
