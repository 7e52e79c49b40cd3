/*
 * Checks that sounds named by a reference are synthesised only when first wanted, or ahead of time
 * by a worker thread, and that either way the samples equal those of a direct synthesis. The
 * fixture points the resources at a temporary folder; a test writes its descriptions there, then
 * makes references and asks them for clips. Errors are gathered as they are logged, so that a test
 * can count them. The last test works on the game's own sounds instead.
 */
#include "engine/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "support/TempDir.h"

namespace {

using engine::SoundRef;
using nlohmann::ordered_json;

// Both descriptions use noise, so clips that shared one running noise generator would come out
// different from those made on their own.
constexpr const char* kChirp = R"({"peak": 0.4, "lowpass": 3000, "layers": [
    {"wave": "sine", "frequency": 500, "frequencyEnd": 900, "duration": 0.2, "noise": 0.1},
    {"wave": "noise", "start": 0.05, "duration": 0.1, "volume": 0.3}]})";
// Two tracks, one of noise, notes that come back and one that rings past the end of the loop.
constexpr const char* kTune = R"({"tempo": 240, "stepsPerBeat": 2, "peak": 0.3, "lowpass": 2000,
    "tracks": [{"wave": "triangle", "notes": [0, 4, null, 0, 7, 4, 0, null]},
               {"wave": "noise", "volume": 0.2, "length": 3, "notes": [0, null, null, 5]}],
    "variants": [{"root": 60}, {"root": 67, "tempo": 200, "wave": "sine"}]})";

// Sounds written to an overlay of their own, so that every test meets clips no one has made yet.
class SoundLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "sounds");
    engine::Resources::SetOverlayDir(dir_.Path().string());
    // A threaded handler can be called from whichever thread logs, the worker included, so the
    // list is only touched under the lock.
    logId_ = engine::Debug::AddThreadedHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      const std::lock_guard lock(logMutex_);
      if (type == engine::LogType::Error) errors_.push_back(message);
    });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it has to go before the fixture does. The
    // overlay is cleared so that later tests do not look in a deleted folder.
    engine::Debug::RemoveThreadedHandler(logId_);
    engine::Resources::SetOverlayDir("");
  }
  void Write(const std::string& name, const std::string& json) const {
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before anything reads it.
    std::ofstream(dir_ / ("sounds/" + name + ".json")) << json;
  }
  // Returns a copy, so the caller can look through it without holding the lock.
  std::vector<std::string> Errors() {
    const std::lock_guard lock(logMutex_);
    return errors_;
  }
  // The samples to compare with, synthesised here without going through the library. A negative
  // variant means a plain sound, 0 and up a loop. A failure is reported and gives an empty list,
  // so the caller can go on.
  static std::vector<float> Eager(const char* json, int variant = -1) {
    std::string error;
    const auto desc = ordered_json::parse(json);
    const auto clip = variant < 0 ? engine::SynthesiseSound(desc, error) : engine::SynthesiseLoop(desc, variant, error);
    EXPECT_TRUE(clip) << error;
    return clip ? clip->samples : std::vector<float>{};
  }

  testing_support::TempDir dir_;

 private:
  int logId_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> errors_;
};

TEST_F(SoundLibrary, NothingIsMadeUntilItIsFirstWantedAndThenItIsWhatTheDescriptionGives) {
  Write("chirp", kChirp);
  Write("tune", kTune);
  const SoundRef chirp = SoundRef::Sound("chirp");
  const SoundRef tune = SoundRef::Loop("tune", 1);
  ASSERT_TRUE(chirp && tune);
  EXPECT_FALSE(chirp.Made());
  EXPECT_FALSE(tune.Made());

  ASSERT_TRUE(chirp.Get());
  EXPECT_TRUE(chirp.Made());
  EXPECT_FALSE(tune.Made()) << "one sound wanted makes no other";
  // The floats are compared exactly: making a clip lazily must not change a single sample.
  EXPECT_EQ(chirp.Get()->samples, Eager(kChirp));
  ASSERT_TRUE(tune.Get());
  EXPECT_EQ(tune.Get()->samples, Eager(kTune, 1));
  // Made once: every reference to it, and the old way of asking, share that clip.
  EXPECT_EQ(SoundRef::Sound("chirp").Get(), chirp.Get());
  // Handles compare by address, so this asks for the very same clip, not one that merely sounds
  // alike.
  EXPECT_EQ(engine::LoadLoop("tune", 1), tune.Get());
  EXPECT_NE(SoundRef::Loop("tune", 0).Get(), tune.Get()) << "another variant is another clip";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SoundLibrary, WhatIsPreparedAheadIsTheSameWhetherTheWorkerOrTheFirstUseMakesIt) {
  // More than the worker gets through before the first of them is wanted, asked for in reverse
  // order: some are taken from the worker's queue, some waited for, some made already.
  constexpr int kCount = 12;
  std::vector<SoundRef> refs;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "clip" + std::to_string(i);
    // Every clip has a file name of its own, so although the contents repeat there are twelve
    // clips to make.
    Write(name, i % 2 ? kTune : kChirp);
    // Odd numbers are loops, and i / 2 % 2 alternates their variant: 1 gives 0, 3 gives 1, 5 gives
    // 0.
    refs.push_back(i % 2 ? SoundRef::Loop(name, i / 2 % 2) : SoundRef::Sound(name));
  }
  for (const SoundRef& r : refs) r.Prepare();
  for (const SoundRef& r : refs) r.Prepare();  // asking twice changes nothing
  // This thread synthesises here while the worker may be doing the same, so the comparison below
  // would also show the two disturbing each other.
  const std::vector<float> chirp = Eager(kChirp);
  const std::vector<float> tune[] = {Eager(kTune, 0), Eager(kTune, 1)};
  for (int i = kCount - 1; i >= 0; --i) {
    const engine::AudioClipHandle& clip = refs[static_cast<size_t>(i)].Get();
    ASSERT_TRUE(clip) << i;
    EXPECT_EQ(clip->samples, i % 2 ? tune[i / 2 % 2] : chirp) << i;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SoundLibrary, TheWorkerMakesAPreparedClipWithoutBeingAsked) {
  Write("chirp", kChirp);
  const SoundRef chirp = SoundRef::Sound("chirp");
  chirp.Prepare();
  // Not a timing: the wait only bounds how long a broken worker could hang the test.
  for (int i = 0; i < 10000 && !chirp.Made(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(chirp.Made());
  EXPECT_EQ(chirp.Get()->samples, Eager(kChirp));
}

TEST_F(SoundLibrary, AMissingOrUnusableSoundIsNullWithOneErrorNamingItsFile) {
  const SoundRef missing = SoundRef::Sound("nowhere");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.Get(), nullptr);
  missing.Prepare();
  // Making the reference, testing it, getting its clip and preparing it add up to one error, not
  // one for each step.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("sounds/nowhere.json"), std::string::npos) << Errors()[0];

  struct Case {
    const char* name;
    const char* json;
    bool loop;
    const char* reason;
  };
  const Case cases[] = {
      {"garbled", "{\"layers\": [", false, "not JSON"},
      {"organ", R"({"layers": [{"wave": "organ"}]})", false, "wave"},
      {"silent", R"({"tracks": []})", true, "tracks"},
  };
  for (const Case& c : cases) {
    Write(c.name, c.json);
    const SoundRef ref = c.loop ? SoundRef::Loop(c.name, 0) : SoundRef::Sound(c.name);
    ref.Prepare();
    // Counted after Prepare and before the first Get. An error logged by Prepare itself would
    // already be in this number, and the check for one more would fail.
    const size_t before = Errors().size();
    EXPECT_EQ(ref.Get(), nullptr) << c.name;
    // The second Get must give null again without logging again.
    EXPECT_EQ(ref.Get(), nullptr) << c.name;
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), before + 1) << c.name << ": logged once, at the first use";
    EXPECT_NE(errors.back().find(std::string(c.name) + ".json"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(c.reason), std::string::npos) << errors.back();
  }
}

// Stands outside the fixture, so no overlay is set and the descriptions are the ones the game
// itself finds.
TEST(SoundLibraryContent, EveryGameSoundAndLoopIsTheSameMadeLazilyAsMadeAtOnce) {
  for (const char* name : {"hook_fired", "wind", "victory", "button_press"}) {
    const auto path = engine::Resources::FindFile(std::string("sounds/") + name + ".json");
    ASSERT_TRUE(path) << name;
    std::ifstream in(*path);
    std::string error;
    const auto eager = engine::SynthesiseSound(ordered_json::parse(in), error);
    ASSERT_TRUE(eager) << name << ": " << error;
    const SoundRef ref = SoundRef::Sound(name);
    ASSERT_TRUE(ref.Get()) << name;
    EXPECT_EQ(ref.Get()->samples, eager->samples) << name;
  }
  const auto path = engine::Resources::FindFile("sounds/music.json");
  ASSERT_TRUE(path);
  std::ifstream in(*path);
  const auto desc = ordered_json::parse(in);
  std::vector<SoundRef> loops;
  for (int v = 0; v < 7; ++v) loops.push_back(SoundRef::Loop("music", v));
  // All seven are asked for before any is used, so a Get below may find its clip waiting, half
  // made or ready.
  for (const SoundRef& loop : loops) loop.Prepare();
  for (int v = 0; v < 7; ++v) {
    std::string error;
    // A variant number past the last one wraps around, so this loop does not prove that the file
    // holds seven.
    const auto eager = engine::SynthesiseLoop(desc, v, error);
    ASSERT_TRUE(eager) << v << ": " << error;
    ASSERT_TRUE(loops[static_cast<size_t>(v)].Get()) << v;
    EXPECT_EQ(loops[static_cast<size_t>(v)].Get()->samples, eager->samples) << v;
  }
}

}  // namespace
