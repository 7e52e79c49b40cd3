#pragma once

#include <string>

namespace steady {

// Heap allocations (operator new) the calling thread makes between the two calls. Other threads
// (the sound library's worker) are not counted. With `sites`, where they come from is kept too.
void BeginCounting(bool sites = false);
long EndCounting();

// The call stacks of the last count's allocations when it kept them, the most frequent first: a
// line each, "<count> x <function> < <its caller> < ...".
std::string CountedSites(int most = 8);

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
