/*
 * Keeps the SDK's state in one static object shared by the calls below; Init finishes before it
 * returns, and Reset assigns a fresh state, which also drops the kept callback.
 */
#include "platform/social/SocialSdk.h"

#include "engine/core/Debug.h"

namespace platform {
namespace {

struct SdkState {
  bool initialized = false;
  int activations = 0;
  SocialSdk::ShownCallback onGameShownOrHidden;
};

SdkState& State() {
  static SdkState state;
  return state;
}

}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(InitCallback onInitialized, ShownCallback onGameShownOrHidden) {
  // Set before the callback runs, because the callback may ask IsInitialized, as the one from
  // SocialSdkStartup does.
  State().initialized = true;
  State().onGameShownOrHidden = std::move(onGameShownOrHidden);
  if (onInitialized) onInitialized();
}

void SocialSdk::ActivateApp() {
  ++State().activations;
  engine::Debug::Log("SocialSdk: application activated");
}

int SocialSdk::ActivationCount() { return State().activations; }

void SocialSdk::Reset() { State() = SdkState{}; }

}  // namespace platform
