#pragma once

namespace engine {

// Everything Runtime::Reset puts back besides the world itself: the state of each engine service
// (clock, input, scenes, templates, ...) joins this list as it is made, so a reset cannot forget
// one. Runtime::Reset runs the list, in the order the pieces joined, once the world is unloaded.
class ResetList {
 public:
  using Reset = void (*)();
  // Any thread may join (a service's state may first be made on a worker).
  static void Join(Reset reset);
  static void RunAll();
};

// The state of one service, made on first use and put back to T{} by every reset. T is a struct of
// the service's own (in its .cpp's unnamed namespace), so no two services share one.
template <class T>
T& KeptUntilReset() {
  static T state;
  [[maybe_unused]] static const bool joined = (ResetList::Join([] { state = T{}; }), true);
  return state;
}

// The same for state that its service puts back itself (it holds a mutex, say): `reset` joins.
template <class T>
T& KeptUntilReset(ResetList::Reset reset) {
  static T state;
  [[maybe_unused]] static const bool joined = (ResetList::Join(reset), true);
  return state;
}

}  // namespace engine
