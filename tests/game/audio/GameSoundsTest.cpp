#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/FindObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Stepping.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/core/SoundCue.h"
#include "game/core/GameCore.h"
#include "game/level_ui/SettingsWindow.h"
#include "game/services/MSettings.h"
#include "game/services/Vibration.h"
#include "tests/game/player/ClimberLevelFixture.h"

namespace {

using Varko::Audio::SoundCue;
using HookState = Varko::Player::PlayerHook::HookState;

// The level with the climber below a grab point, its mix recorded from the start. The music is
// off unless a test wants it, so what is heard is the game's effects alone.
class GameSoundsInLevel : public player_testing::ClimberLevelFixture {
 protected:
  void SetUp() override {
    ClimberLevelFixture::SetUp();
    grabPoints = {{0.0f, 26.0f, 8.0f}};
    engine::Audio::StartRecording();
    Open(Record(1, 0, 0, /*tutorialDone=*/true), "Level 2");
    Settings().SetMusic(false);
    Frames(30);  // the music fades out
  }
  static TAK::Settings::MSettings& Settings() { return TAK::Settings::MSettings::Instance(); }
  static TAK::Main::Vibration& Vibration() { return *TAK::Main::Core::GameCore::Instance()->Vibration(); }

  // The mix so far; Mark() then Heard() gives the loudness (RMS) of what the frames since made.
  size_t Mark() const { return engine::Audio::Recording().size(); }
  static float Heard(size_t from, size_t frames = 12) {
    const std::vector<float> r = engine::Audio::Recording();
    const size_t to = std::min(r.size(), from + frames * 800);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += r[i] * r[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
  }
  // Loud enough to be a sound, where silence is far below.
  static constexpr float kSound = 0.01f;
  static constexpr float kSilence = 1e-4f;

  // Frames until the hook is in `state`, at most a second; the mark of the frame it got there.
  size_t UntilHook(HookState state) {
    for (int i = 0; i < 60; ++i) {
      const size_t mark = Mark();
      Frames(1);
      if (hook->ownState == state) return mark;
    }
    ADD_FAILURE() << "the hook never got there";
    return Mark();
  }
};

TEST_F(GameSoundsInLevel, TheHookIsHeardInTheFrameItFiresCatchesAndLetsGo) {
  EXPECT_LT(Heard(Mark() - 6 * 800, 6), kSilence) << "nothing happens, nothing is heard";
  const int shortBefore = Vibration().ShortCalls();
  size_t mark = Mark();
  Press();  // drops the climber and shoots
  ASSERT_EQ(hook->ownState, HookState::Approaching);
  EXPECT_GT(Heard(mark, 1), kSound) << "fired";
  mark = UntilHook(HookState::Held);
  EXPECT_GT(Heard(mark, 1), kSound) << "caught";
  EXPECT_EQ(Vibration().ShortCalls(), shortBefore + 1);
  Seconds(0.6f);
  mark = Mark();
  Release();
  EXPECT_GT(Heard(mark, 1), kSound) << "let go";
}

TEST_F(GameSoundsInLevel, EachCueIsHeardInItsFrameAndTheHeavyOnesAreFelt) {
  struct Case {
    SoundCue cue;
    float amount;
    int shortCalls;
    int longCalls;
  };
  const Case cases[] = {
      {SoundCue::Banana, 0, 0, 0},     {SoundCue::Coin, 0, 0, 0},          {SoundCue::Key, 0, 1, 0},
      {SoundCue::ObstacleHit, 0, 0, 1}, {SoundCue::Fall, 0, 0, 0},         {SoundCue::Loss, 0, 0, 1},
      {SoundCue::ClimbStep, 4, 0, 0},  {SoundCue::Roof, 0, 0, 0},          {SoundCue::Victory, 0, 0, 0},
      {SoundCue::CoinLanded, 0, 0, 0}, {SoundCue::CounterRoll, 0, 0, 0},   {SoundCue::WindowPop, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Frames(90);  // the last one has rung out
    ASSERT_LT(Heard(Mark() - 6 * 800, 6), kSilence) << static_cast<int>(c.cue);
    const int shortBefore = Vibration().ShortCalls(), longBefore = Vibration().LongCalls();
    const size_t mark = Mark();
    Varko::Audio::Cue(c.cue, c.amount);
    Frames(1);
    EXPECT_GT(Heard(mark, 1), kSound) << "cue " << static_cast<int>(c.cue);
    EXPECT_EQ(Vibration().ShortCalls() - shortBefore, c.shortCalls) << "cue " << static_cast<int>(c.cue);
    EXPECT_EQ(Vibration().LongCalls() - longBefore, c.longCalls) << "cue " << static_cast<int>(c.cue);
  }
  // The traps swing all level long; they are heard only from the wall among them.
  Frames(90);
  const size_t mark = Mark();
  Varko::Audio::Cue(SoundCue::TrapSwing);
  Frames(1);
  EXPECT_LT(Heard(mark, 1), kSilence);
}

TEST_F(GameSoundsInLevel, TheLevelsLoopAndTheWindAreReadyForItsFirstFramesAndAWinReadiesTheNextLoop) {
  using Varko::Audio::GameSounds;
  const GameSounds* sounds = engine::FindObjectOfType<GameSounds>();
  ASSERT_TRUE(sounds);
  ASSERT_GT(sounds->music.size(), 3u);
  EXPECT_TRUE(sounds->music[2].Made()) << "Level 2's loop";
  EXPECT_TRUE(sounds->sounds[static_cast<size_t>(GameSounds::Sound::Wind)].Made());
  for (const engine::SoundRef& sound : sounds->sounds) EXPECT_TRUE(sound) << "every sound is there to be made";

  Varko::Audio::Cue(SoundCue::Victory);
  Frames(1);
  // Made on the worker while the result shows; the wait only bounds a broken worker.
  for (int i = 0; i < 10000 && !sounds->music[3].Made(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(sounds->music[3].Made()) << "Level 3's loop";
}

TEST_F(GameSoundsInLevel, TheMusicDucksUnderTheFanfareAndComesBack) {
  Settings().SetMusic(true);
  Frames(30);
  const float full = engine::Audio::BusGain(engine::AudioBus::Music);
  ASSERT_GT(full, 0.0f);
  Varko::Audio::Cue(SoundCue::Victory);
  Frames(1);
  EXPECT_LT(engine::Audio::BusGain(engine::AudioBus::Music), full * 0.5f);
  RealSeconds(3.0f);
  EXPECT_EQ(engine::Audio::BusGain(engine::AudioBus::Music), full);
}

TEST_F(GameSoundsInLevel, TheReleaseWhooshIsLouderAtSpeed) {
  engine::FindObjectOfType<Varko::Audio::GameSounds>()->windVolume = 0.0f;  // the whoosh alone
  auto whooshAt = [&](float speed) {
    Press();
    UntilHook(HookState::Held);
    Frames(10);
    body->SetVelocity({0.0f, 0.0f, speed});
    const size_t mark = Mark();
    Release();
    Frames(5);
    return Heard(mark, 5);
  };
  const float slow = whooshAt(2.0f);
  // Back below the grab point, still, for a second swing.
  body->SetPosition(grabPoints[0] - engine::Vector3{0.0f, 4.0f, 2.0f});
  body->SetVelocity({});
  Frames(2);
  const float fast = whooshAt(40.0f);
  EXPECT_GT(fast, slow * 1.5f);
}

TEST_F(GameSoundsInLevel, CoinsTakenQuicklyRiseInPitch) {
  auto crossings = [&] {
    const size_t mark = Mark();
    Varko::Audio::Cue(SoundCue::Coin);
    Frames(6);
    const std::vector<float> r = engine::Audio::Recording();
    int n = 0;
    for (size_t i = mark + 1; i < mark + 4800; ++i) n += (r[i - 1] < 0.0f) != (r[i] < 0.0f);
    return n;
  };
  const int first = crossings();
  const int second = crossings();
  const int third = crossings();
  EXPECT_GT(second, first);
  EXPECT_GT(third, second);
  Frames(120);  // the run is over
  EXPECT_NEAR(crossings(), first, first / 20);
}

TEST_F(GameSoundsInLevel, TheSettingsSilenceTheirBusAtOnceAndAreKept) {
  Settings().SetSound(false);
  Frames(20);  // the bus fades out
  size_t mark = Mark();
  Varko::Audio::Cue(SoundCue::Coin);
  Frames(6);
  EXPECT_LT(Heard(mark, 6), kSilence) << "sound effects off";

  Settings().SetMusic(true);
  Frames(30);
  EXPECT_GT(Heard(Mark() - 12 * 800), kSound) << "the music loop plays";
  Settings().SetMusic(false);
  Frames(30);
  EXPECT_LT(Heard(Mark() - 12 * 800), kSilence) << "music off";

  const int longBefore = Vibration().LongCalls();
  Settings().SetVibration(false);
  Varko::Audio::Cue(SoundCue::ObstacleHit);
  Frames(1);
  EXPECT_EQ(Vibration().LongCalls(), longBefore);

  platform::PreferenceStore file = OpenStoreFile();
  EXPECT_EQ(file.GetString("settings", ""), R"({"Sound":false,"Music":false,"Vibration":false})");

  // A restart with a deleted save starts from the defaults.
  TAK::Main::Core::GameCore::Instance()->RestartGame(true);
  EXPECT_TRUE(Settings().Sound());
  EXPECT_TRUE(Settings().Music());
  EXPECT_TRUE(Settings().Vibration());
}

TEST_F(GameSoundsInLevel, TheSettingsWindowPausesTheLevelAndTheBackKeyClosesIt) {
  auto* window = engine::testkit::FindByPath("settingsWindow")->GetComponent<Varko::UI::SettingsWindow>();
  ASSERT_NE(window, nullptr);
  engine::Time::SetTimeScale(0.0001f);  // a tip's freeze
  ASSERT_TRUE(PressButton("settingsButton"));
  Frames(1);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_LT(window->transform().LocalScale().x, 1.0f) << "it pops in";
  Frames(30);  // in unscaled time, while the level stands still
  EXPECT_NEAR(window->transform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(window->transform().LocalScale().y, 1.0f, 1e-4f);
  const size_t mark = Mark();
  ASSERT_TRUE(PressButton("settingsWindow/panel/musicButton"));
  EXPECT_TRUE(Settings().Music()) << "switched on again";
  Frames(1);
  EXPECT_GT(Heard(mark, 1), kSound) << "a button's press is heard";
  input.Key(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0001f);
}

// A window opened from the HUD is heard as the button's press and one pop, whichever window it is.
TEST_F(GameSoundsInLevel, AWindowOpenedFromTheHudPopsOnce) {
  struct Opening {
    const char* button;
    const char* close;
    float heard = 0.0f;
  };
  Opening openings[] = {{"settingsButton", "settingsWindow/panel/closeButton"},
                        {"wardrobeButton", "wardrobeWindow/panel/closeButton"}};
  for (Opening& o : openings) {
    SCOPED_TRACE(o.button);
    Frames(90);
    ASSERT_LT(Heard(Mark() - 6 * 800, 6), kSilence);
    const size_t mark = Mark();
    ASSERT_TRUE(PressButton(o.button));
    Frames(12);
    o.heard = Heard(mark, 12);
    EXPECT_GT(o.heard, kSound);
    ASSERT_TRUE(PressButton(o.close));
  }
  EXPECT_NEAR(openings[0].heard / openings[1].heard, 1.0f, 0.05f);
}

TEST_F(GameSoundsInLevel, APressOnAHudButtonNeverReachesTheClimber) {
  auto* window = engine::testkit::FindByPath("settingsWindow")->GetComponent<Varko::UI::SettingsWindow>();
  ASSERT_NE(window, nullptr);
  // The gear's centre on the screen.
  engine::Vector3 corners[4];
  engine::testkit::FindByPath("hud/settingsButton")->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  input.Press({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  Frames(1);
  EXPECT_EQ(hook->ownState, HookState::Untargeted) << "the hook did not fire";
  EXPECT_FALSE(body->UseGravity()) << "the climber did not drop";
  input.Release();
  Frames(1);
  EXPECT_TRUE(window->IsOpen());
  // Inside the window a press beside the panel closes it, and it too is not the climber's.
  input.Press({5.0f, 5.0f});
  Frames(1);
  EXPECT_EQ(hook->ownState, HookState::Untargeted);
  input.Release();
  Frames(1);
  EXPECT_FALSE(window->IsOpen());
  Press();
  EXPECT_EQ(hook->ownState, HookState::Approaching) << "the next press on the game is the climber's";
}

}  // namespace
