#pragma once

#include <functional>

namespace platform {

// The social network SDK as the game sees it: initialised or not, initialise with a callback for
// "initialisation finished" and one for "the SDK showed or hid the game" (true = shown), and a
// report of the application's activation. The desktop SDK initialises at once, inside Init, and
// never covers the game, so the shown-or-hidden callback is kept but not called here.
class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  using ShownCallback = std::function<void(bool isGameShown)>;

  static bool IsInitialized();
  static void Init(InitCallback onInitialized, ShownCallback onGameShownOrHidden);
  // Reports that the application came to the foreground; logged, counted.
  static void ActivateApp();
  static int ActivationCount();

  // Back to not initialised (tests, restarts of the whole runtime).
  static void Reset();
};

}  // namespace platform
