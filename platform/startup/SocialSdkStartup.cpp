/*
 * Reports an activation to the social SDK on waking, initialising the SDK first when needed.
 */
#include "platform/startup/SocialSdkStartup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/social/SocialSdk.h"

namespace platform {

void SocialSdkStartup::Awake() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    // Init can run the first callback before it returns, so the activation may be logged before
    // the object is marked to survive scene loads.
    SocialSdk::Init(
        [] {
          if (SocialSdk::IsInitialized()) {
            SocialSdk::ActivateApp();
          } else {
            engine::Debug::Log("Failed to initialize the social SDK");
          }
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
  }
  engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace platform
