/*
 * Leaves state behind in the engine's services, calls Runtime::Reset and checks what is back at
 * its default. The first test works from a table in which a case has one function that uses a
 * service and one that tells whether it is fresh, with a reset after both. The others cover the
 * random sequence, the content folders, which outlast a reset, and state that a new service
 * registers by asking for it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/ResetList.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Resets : public testing_support::EngineFixture {};

// What a run leaves in each engine service, and whether the service is as new again.
TEST_F(Resets, EveryServiceStartsAfreshAfterAReset) {
  bool posted = false;
  int loadedCalls = 0;
  // The fresh function may act as well as look: some run a frame or load a scene, because
  // leftovers in a queue show up no other way.
  struct Case {
    const char* service;
    std::function<void()> use;
    std::function<bool()> fresh;
  };
  const std::vector<Case> cases = {
      {"clock",
       [] {
         Time::SetTimeScale(0.5f);
         // A frame at half speed moves the time scale, the frame count and the clock off their
         // defaults together.
         Runtime::Frame(0.1f);
       },
       [] { return Time::TimeScale() == 1.0f && Time::FrameCount() == 0 && Time::Now() == 0.0f; }},
      {"input", [] { Input::SetMultiTouchEnabled(false); }, [] { return Input::MultiTouchEnabled(); }},
      {"application",
       [] {
         Application::Quit();
         Application::SetFocused(false);
       },
       [] { return !Application::IsQuitRequested() && Application::IsFocused(); }},
      {"main-thread queue", [&posted] { MainThread::Post([&posted] { posted = true; }); },
       [&posted] {
         // Posted work is done during a frame, so a post that outlived the reset would set the
         // flag here.
         Runtime::Frame(1.0f / 60.0f);
         return !posted;
       }},
      {"scene registry", [] { SceneManager::RegisterScene("Passing", [] {}); },
       [] { return !SceneManager::HasScene("Passing"); }},
      {"scene loading",
       [&loadedCalls] {
         SceneManager::SceneLoaded().Add(Event<Scene&>::Handler::Keyed(&loadedCalls, [&loadedCalls](Scene&) { ++loadedCalls; }));
         SceneManager::RegisterScene("Held", [] { GameObject::Create("held"); });
         SceneManager::LoadSceneAsync("Held")->SetAllowSceneActivation(false);
         Runtime::Frame(1.0f / 60.0f);
       },
       [&loadedCalls] {
         // A held load left over would keep this one waiting behind it.
         SceneManager::RegisterScene("Next", [] {});
         SceneManager::LoadSceneAsync("Next");
         Runtime::Frame(1.0f / 60.0f);
         // Two leftovers are told apart: a surviving handler would raise the count above 0, and a
         // surviving held load would keep Next from becoming active.
         return loadedCalls == 0 && SceneManager::GetActiveScene().Name() == "Next";
       }},
      {"template registry", [] { Resources::RegisterTemplate("Passing/Thing", [] { return GameObject::Create("thing"); }); },
       [] { return !Resources::LoadTemplate("Passing/Thing"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    c.use();
    Runtime::Reset();
    EXPECT_TRUE(c.fresh());
    // Clears what the check itself left behind, such as the loaded scene Next, so that the next
    // case does not start from it.
    Runtime::Reset();
  }
}

TEST_F(Resets, TheRandomGeneratorRepeatsItsDefaultSequence) {
  std::vector<int> first;
  // Relies on the generator being in its default state when the test begins, as these sixteen
  // values are the ones expected again after the reset.
  for (int i = 0; i < 16; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(99);
  // Another seed and one draw put the generator somewhere else, so the reset has something to
  // undo.
  Random::Range(0, 1000);
  Runtime::Reset();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]) << i;
}

TEST_F(Resets, WhereContentIsFoundIsTheProcesssAndStays) {
  testing_support::TempDir overlay;
  const std::string content = Resources::ContentDir();
  Resources::SetOverlayDir(overlay.Path().string());
  Runtime::Reset();
  EXPECT_EQ(Resources::ContentDir(), content);
  // Written after the reset, so it can be found only if the overlay folder is still being
  // searched.
  std::ofstream(overlay / "Overlaid.json") << R"({"kept": true})";
  EXPECT_TRUE(Resources::LoadSettings("Overlaid"));
  // A reset leaves the overlay alone, so the test has to set it back itself, or later tests would
  // go on searching this folder.
  Resources::SetOverlayDir("");
}

// A service of this test's own: its state is put back because it joined the list when it was made.
struct Tally {
  int count = 0;
};

struct Guarded {
  std::vector<int> values;
};
// Declared ahead because the two functions need each other: GuardedState hands this one over as
// the reset function, and this one reaches the values through GuardedState.
void EmptyGuarded();
Guarded& GuardedState() { return KeptUntilReset<Guarded>(&EmptyGuarded); }
void EmptyGuarded() { GuardedState().values.clear(); }

TEST_F(Resets, StateOfANewServiceJoinsTheListAsItIsMade) {
  KeptUntilReset<Tally>().count = 3;
  GuardedState().values = {1, 2};
  Runtime::Reset();
  EXPECT_EQ(KeptUntilReset<Tally>().count, 0);
  EXPECT_TRUE(GuardedState().values.empty());
  // Still on the list for the next reset.
  KeptUntilReset<Tally>().count = 4;
  Runtime::Reset();
  EXPECT_EQ(KeptUntilReset<Tally>().count, 0);
}

}  // namespace
