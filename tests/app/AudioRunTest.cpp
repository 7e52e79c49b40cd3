#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/VirtualDisplay.h"
#include "tests/app/GameRun.h"

namespace {

using testing_support::Quoted;

// The headless bot's first 8 s of Level 1, seed 1, as the WAV file's samples.
constexpr const char* kLevelOneMix = "8b664b9479c23b9f";

class AudioRun : public app_testing::GameRun {
 protected:
  std::string Wav() const { return (temp / "a.wav").string(); }
  // The samples of a 16-bit mono WAV file as the game writes it.
  static std::vector<std::int16_t> Samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
      out.push_back(static_cast<std::int16_t>((static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i])));
    }
    return out;
  }
  static int Peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
  }
  static double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
  }
  // FNV-1a over the samples.
  static std::uint64_t Hash(const std::vector<std::int16_t>& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::int16_t v : s) h = (h ^ static_cast<std::uint16_t>(v)) * 0x100000001b3ull;
    return h;
  }
  static constexpr const char* kBotInLevel = " --scene \"Level 1\" --autoplay --seed 1 --seconds 8";
  static constexpr const char* kBotInWindow = " --scene \"Level 1\" --autoplay --seed 1 --seconds 4";
};

TEST_F(AudioRun, AHeadlessRunOfTheBotIsHeardAndNeverClips) {
  const auto r = testing_support::RunSkyswing("--headless " + Common() + kBotInLevel + " --audio-out " + Quoted(Wav()));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::int16_t> s = Samples(Wav());
  ASSERT_EQ(s.size(), 8u * 48000u);
  EXPECT_GT(Rms(s), 0.01);
  EXPECT_LT(Peak(s), 32767 * 0.9);  // the limiter's ceiling, below full scale
  // The mix pinned sample for sample: sounds made ahead of need or at their first use, the same
  // run sounds the same. A change meant to be heard needs the new hash written down.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Hash(s)));
  EXPECT_STREQ(hash, kLevelOneMix);
}

TEST_F(AudioRun, TheSameSeedGivesTheSameSound) {
  const std::string second = (temp / "b.wav").string();
  auto r = testing_support::RunSkyswing("--headless " + Common() + kBotInLevel + " --audio-out " + Quoted(Wav()));
  ASSERT_EQ(r.status, 0) << r.output;
  std::filesystem::remove_all(Data());
  r = testing_support::RunSkyswing("--headless " + Common() + kBotInLevel + " --audio-out " + Quoted(second));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Samples(Wav()) == Samples(second));
}

TEST_F(AudioRun, WithSoundAndMusicSwitchedOffARunIsSilentAndTheMusicAloneIsALoop) {
  Stored("settings", R"({"Sound":false,"Music":false,"Vibration":true})");
  auto r = testing_support::RunSkyswing("--headless " + Common() + kBotInLevel + " --audio-out " + Quoted(Wav()));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Peak(Samples(Wav())), 0);

  Stored("settings", R"({"Sound":false,"Music":true,"Vibration":true})");
  r = testing_support::RunSkyswing("--headless " + Common() + kBotInLevel + " --audio-out " + Quoted(Wav()));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::int16_t> music = Samples(Wav());
  // Every second of it has the loop in it.
  for (size_t second = 1; second < 8; ++second) {
    EXPECT_GT(Rms({music.begin() + second * 48000, music.begin() + (second + 1) * 48000}), 0.005) << second;
  }
}

TEST_F(AudioRun, AnAudioOutThatCannotBeWrittenIsRefusedAtTheStart) {
  const auto r = testing_support::RunSkyswing("--headless " + Common() + " --seconds 1 --audio-out " +
                                              Quoted((temp / "no" / "such" / "a.wav").string()));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--audio-out: cannot write"), std::string::npos) << r.output;
}

// In the window the device plays the mix: SDL's disk driver writes what it was given to a file.
// Without any device the game plays on, says so once, and still records its mix.
TEST_F(AudioRun, AWindowRunPlaysOnTheDeviceAndWithoutOneStillPlays) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string disk = (temp / "disk.raw").string();
  auto r = testing_support::RunUnderXvfb("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quoted(disk) + " SDL_DISKAUDIODELAY=0 " +
                                         Quoted(SKYSWING_BINARY) + " " + Common() + kBotInWindow + " --audio-out " + Quoted(Wav()));
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(disk, std::ios::binary);
  const std::vector<char> played((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(played.size(), 48000u * sizeof(float)) << "a second of sound at least";
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](char c) { return c != 0; }));
  EXPECT_GT(Rms(Samples(Wav())), 0.01) << "what the device played is recorded";
  EXPECT_EQ(Log().find("[warning] Audio:"), std::string::npos) << Log();

  r = testing_support::RunUnderXvfb("SDL_AUDIODRIVER=no-such-driver " + Quoted(SKYSWING_BINARY) + " " + Common() + kBotInWindow +
                                    " --audio-out " + Quoted(Wav()));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string log = Log();
  const size_t warning = log.find("[warning] Audio:");
  ASSERT_NE(warning, std::string::npos) << log;
  EXPECT_EQ(log.find("[warning] Audio:", warning + 1), std::string::npos) << "said once";
  EXPECT_NE(Report().value("activeScene", ""), "") << "the run went on";
  EXPECT_GT(Rms(Samples(Wav())), 0.01);
}

}  // namespace
