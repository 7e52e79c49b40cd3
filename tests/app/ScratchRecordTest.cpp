/*
 * Plays one headless autoplay session, with seed and length taken from the SEED and SECS
 * environment variables, and writes the presses and releases its input source yields to a text
 * file. The recorder wraps the session's own input source, so it goes in after Start and before
 * the first frame. The run's analytics lines and stored player record are then printed.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "app/Session.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/TempDir.h"
#include "platform/prefs/PreferenceStore.h"
namespace {
struct Recorder : engine::InputSource {
  engine::InputSource* inner;
  FILE* out;
  void Poll(float t, std::vector<engine::InputEvent>& ev) override {
    // The list may already hold events, so only those the inner source appends during this call
    // are written.
    size_t before = ev.size();
    inner->Poll(t, ev);
    for (size_t i = before; i < ev.size(); ++i) {
      const auto& e = ev[i];
      if (e.kind == engine::InputEvent::Kind::PointerDown) fprintf(out, "%.4f press %.1f %.1f\n", t, e.position.x, e.position.y);
      if (e.kind == engine::InputEvent::Kind::PointerUp) fprintf(out, "%.4f release\n", t);
    }
  }
};
TEST(ScratchRecord, Level1) {
  testing_support::TempDir temp;
  app::Options o;
  o.headless = true;
  o.dataDir = (temp / "data").string();
  o.seed = std::getenv("SEED") ? std::atoi(std::getenv("SEED")) : 1;
  o.autoplay = true;
  o.seconds = std::getenv("SECS") ? std::atof(std::getenv("SECS")) : 40.0;
  app::Session s;
  ASSERT_FALSE(s.Start(o));
  std::string name = std::string("/tmp/pl/recorded") + (std::getenv("SEED") ? std::getenv("SEED") : "1") + ".txt";
  FILE* f = fopen(name.c_str(), "w");
  Recorder r; r.inner = s.GameInput(); r.out = f;
  engine::Runtime::SetInputSource(&r);
  while (s.Check() == app::Session::Exit::None) engine::Runtime::Frame(1.0f / 60.0f);
  s.Finish(app::Session::Exit::Time);
  fclose(f);
  std::ifstream in(temp / "data" / "analytics.jsonl");
  for (std::string l; std::getline(in, l);) printf("%s\n", l.c_str());
  auto store = platform::PreferenceStore(temp / "data" / "prefs.sqlite3");
  printf("PLAYER %s\n", store.GetString("player").c_str());
}
}
