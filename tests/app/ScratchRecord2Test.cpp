/*
 * Plays "Level 1" inside the test's own process, with a bot as the engine's input source, and
 * records the bot's input as timed lines. The test stores a player who has agreed and done the
 * tutorial, starts a session, then steps frames of 1/60 second until the session wants to end. In
 * each frame the bot may read the scene's objects and add events. Progress, analytics and the
 * final player record are printed for reading; only the session's start is asserted.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "app/Session.h"
#include "engine/core/FindObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/level_ui/LevelWin.h"
#include "engine/core/GameObject.h"
#include "support/TempDir.h"
#include "platform/prefs/PreferenceStore.h"
namespace {
// Keeps at most one press open: held is set on a press and cleared by up(), and pressT remembers
// when the press began.
struct Bot : engine::InputSource {
  FILE* out; float rel; bool held = false; float clickAt = -1; int clicks = 0; float pressT = 0;
  void Poll(float t, std::vector<engine::InputEvent>& ev) override {
    auto* core = engine::FindObjectOfType<Varko::Player::PlayerCore>();
    auto* win = engine::FindObjectOfType<Varko::UI::LevelWin>();
    if (win && win->gameObject().ActiveInHierarchy() && core && !core->ControlAllowed() && core->IsClimbing()) {
      // Set once, when the win window is first seen after the climb: seen at 30 seconds, it is
      // clicked at 34.5.
      if (clickAt < 0) clickAt = t + 4.5f;
    }
    if (clickAt > 0 && t >= clickAt && clicks == 0) {
      engine::InputEvent e; e.kind = engine::InputEvent::Kind::Click; e.path = "win/panel/claimButton"; ev.push_back(e);
      fprintf(out, "%.4f click win/panel/claimButton\n", t); clicks = 1;
    }
    // When control is taken away, an open press is let go, so the recording does not keep a press
    // without its release.
    if (!core || !core->ControlAllowed()) { if (held) { up(t, ev); } return; }
    auto* hook = core->hook.Get(); auto* body = core->ownRigidbody.Get();
    bool press = false, release = false;
    if (core->IsClimbing()) { if (!held) press = true; }
    else if (!held) { if (body->Velocity().y <= 0.0f || !body->UseGravity()) press = true; }
    else {
      // Lets go only while moving forward and upward inside the height window: with rel at -0.3, a
      // ratio of 0.1 releases and 0.4 holds on.
      if (hook->ownState == Varko::Player::HookState::Held && hook->GetHeightRatio() > rel && hook->GetHeightRatio() < 0.3f && body->Velocity().z > 0 && body->Velocity().y > 0) release = true;
      // A press that found no target is given up after 0.05 seconds, about three frames, so the
      // bot can try again.
      if (hook->ownState == Varko::Player::HookState::Untargeted && t - pressT > 0.05f) release = true;
    }
    if (press) { engine::InputEvent e; e.kind = engine::InputEvent::Kind::PointerDown; e.position = {270, 480}; ev.push_back(e); held = true; pressT = t; fprintf(out, "%.4f press\n", t); }
    else if (release) up(t, ev);
  }
  void up(float t, std::vector<engine::InputEvent>& ev) { engine::InputEvent e; e.kind = engine::InputEvent::Kind::PointerUp; e.position = {270, 480}; ev.push_back(e); held = false; fprintf(out, "%.4f release\n", t); }
};
TEST(ScratchRecord2, Level1) {
  testing_support::TempDir temp;
  std::filesystem::create_directories(temp / "data");
  {
    // The inner block closes this store before the session opens the same data folder.
    platform::PreferenceStore st(temp / "data" / "prefs.sqlite3");
    st.SetString("gdpr", R"({"Applied":true,"FirstLaunched":false})");
    st.SetString("player", R"({"Level":0,"Currency":0,"Keys":0,"TutorialStart":true})");
    st.Flush();
  }
  app::Options o;
  o.headless = true;
  o.dataDir = (temp / "data").string();
  o.seconds = std::getenv("SECS") ? std::atof(std::getenv("SECS")) : 40.0;
  app::Session s;
  // Start returns something that tests true on failure, hence the negative check.
  ASSERT_FALSE(s.Start(o));
  FILE* f = fopen("/tmp/pl/bot2.txt", "w");
  Bot b; b.out = f; b.rel = std::getenv("REL") ? std::atof(std::getenv("REL")) : -0.3f;
  engine::Runtime::SetInputSource(&b);
  while (s.Check() == app::Session::Exit::None) {
    engine::Runtime::Frame(1.0f / 60.0f);
    auto* core = engine::FindObjectOfType<Varko::Player::PlayerCore>();
    static int n = 0; if (core && ++n % 60 == 0) printf("z=%.1f y=%.1f E=%.1f coins=%d climb=%d ctl=%d\n", core->transform().Position().z, core->transform().Position().y, core->Energy(), core->PurseCoins(), core->IsClimbing(), core->ControlAllowed());
  }
  // Finishes the session before the analytics and the store are read back below.
  s.Finish(app::Session::Exit::Time);
  fclose(f);
  std::ifstream in(temp / "data" / "analytics.jsonl");
  for (std::string l; std::getline(in, l);) printf("%s\n", l.c_str());
  auto store = platform::PreferenceStore(temp / "data" / "prefs.sqlite3");
  printf("PLAYER %s\n", store.GetString("player").c_str());
}
}
