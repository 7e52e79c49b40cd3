#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/AutoplayHuman.h"
#include "app/AutoplayJudge.h"
#include "tests/app/SeenClimberFixture.h"

namespace {

using app::AutoplayHuman;
using app::AutoplayHumanSettings;
using app::SeenClimber;
using app::SeenGrabPoint;
using engine::InputEvent;
using engine::Vector3;

InputEvent Event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
const InputEvent kDown = Event(InputEvent::Kind::PointerDown);
const InputEvent kUp = Event(InputEvent::Kind::PointerUp);

AutoplayHumanSettings Settings(float reaction, float jitter, float haste = 0.0f, float misread = 0.0f) {
  return {reaction, jitter, haste, misread};
}

// A climber in free flight, a thorny point and a normal one in reach, one thorny point far off.
SeenClimber Flying() {
  SeenClimber c;
  c.dropped = true;
  c.position = {0.0f, 20.0f, 0.0f};
  c.velocity = {0.0f, 2.0f, 10.0f};
  c.trackerReach = {13.0f, 13.0f};
  c.grabPoints = {{{0.0f, 25.0f, 8.0f}, true, false}, {{0.0f, 24.0f, 12.0f}, false, false}, {{0.0f, 25.0f, 60.0f}, true, false}};
  return c;
}

TEST(AutoplayHuman, DrawsRawBitsOfItsSeedAsTheEnginesGeneratorDoes) {
  AutoplayHuman human(7, Settings(0.15f, 0.05f));
  std::mt19937 reference(7);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(human.Unit(), static_cast<float>(reference() >> 8) / 16777216.0f);
  }
  // Seed 0 is taken as 1, as the bot takes it.
  AutoplayHuman zero(0, Settings(0.15f, 0.05f)), one(1, Settings(0.15f, 0.05f));
  EXPECT_EQ(zero.Unit(), one.Unit());
}

TEST(AutoplayHuman, EachDecisionReachesTheFingerAReactionLaterAndInOrder) {
  AutoplayHuman human(3, Settings(0.15f, 0.05f));
  std::vector<float> reachedAt;
  float lastDecided = 0.0f;
  for (int frame = 0; frame < 6000; ++frame) {
    const float now = static_cast<float>(frame) / 60.0f;
    const std::vector<InputEvent> due = human.Due(now);
    ASSERT_LE(due.size(), 1u);
    if (!due.empty()) {
      EXPECT_EQ(due.front().kind, reachedAt.size() % 2 == 0 ? kDown.kind : kUp.kind);
      const float late = now - lastDecided;
      // Within the jitter, give or take the frame it lands in.
      EXPECT_GE(late, 0.1f - 1e-4f);
      EXPECT_LE(late, 0.2f + 1.0f / 60.0f + 1e-4f);
      reachedAt.push_back(late);
    }
    if (!human.Deciding()) {
      human.Decide(reachedAt.size() % 2 == 0 ? kDown : kUp, now);
      lastDecided = now;
    }
  }
  ASSERT_GT(reachedAt.size(), 150u);
  // Spread over the whole window, not bunched at one end.
  float lo = 1.0f, hi = 0.0f, sum = 0.0f;
  for (float v : reachedAt) lo = std::min(lo, v), hi = std::max(hi, v), sum += v;
  EXPECT_LT(lo, 0.12f);
  EXPECT_GT(hi, 0.19f);
  EXPECT_NEAR(sum / static_cast<float>(reachedAt.size()), 0.158f, 0.01f);  // the mean, plus half a frame
}

TEST(AutoplayHuman, IsBusyUntilTheGameHasSeenWhatTheFingerDid) {
  AutoplayHuman human(1, Settings(0.1f, 0.0f));
  EXPECT_FALSE(human.Deciding());
  human.Decide(kDown, 1.0f);
  EXPECT_TRUE(human.Deciding());
  EXPECT_TRUE(human.Due(1.05f).empty());
  EXPECT_TRUE(human.Deciding());
  EXPECT_EQ(human.Due(1.1f).size(), 1u);
  EXPECT_TRUE(human.Deciding()) << "the game answers the press in this frame; the bot looks in the next";
  EXPECT_TRUE(human.Due(1.12f).empty());
  EXPECT_FALSE(human.Deciding());
}

TEST(AutoplayHuman, ForgettingTellsWhatTheGameStillSees) {
  const struct {
    std::vector<InputEvent> pending;
    bool meant;
    bool seen;
  } cases[] = {
      {{}, true, true},             // nothing on its way: as meant
      {{}, false, false},           //
      {{kDown}, true, false},       // a press on its way: the finger is still up
      {{kUp}, false, true},         // a release on its way: still down
      {{kUp, kDown}, true, true},   // the first on its way decides
  };
  for (const auto& c : cases) {
    AutoplayHuman human(1, Settings(0.1f, 0.0f));
    for (const InputEvent& e : c.pending) human.Decide(e, 0.0f);
    EXPECT_EQ(human.Forget(c.meant), c.seen);
    EXPECT_FALSE(human.Deciding());
    EXPECT_TRUE(human.Due(10.0f).empty());
  }
}

TEST(AutoplayHuman, MisreadsAThornyPointInReachAndHoldsTheReadingWhileItStays) {
  AutoplayHuman always(1, Settings(0.1f, 0.0f, 0.0f, 1.0f));
  SeenClimber seen = Flying();
  always.Perceive(seen);
  EXPECT_FALSE(seen.grabPoints[0].thorny) << "in reach: misread";
  EXPECT_TRUE(seen.grabPoints[2].thorny) << "out of reach: not yet a candidate";

  AutoplayHuman never(1, Settings(0.1f, 0.0f, 0.0f, 0.0f));
  SeenClimber plain = Flying();
  never.Perceive(plain);
  EXPECT_TRUE(plain.grabPoints[0].thorny);

  // At 5 %, about one in twenty comes-into-reach is misread, and a reading holds while the
  // point stays in reach: one draw a visit.
  AutoplayHuman human(5, Settings(0.1f, 0.0f, 0.0f, 0.05f));
  int misread = 0, visits = 0;
  for (int visit = 0; visit < 2000; ++visit) {
    SeenClimber first = Flying();
    human.Perceive(first);
    for (int frame = 0; frame < 5; ++frame) {
      SeenClimber again = Flying();
      human.Perceive(again);
      EXPECT_EQ(again.grabPoints[0].thorny, first.grabPoints[0].thorny);
    }
    misread += first.grabPoints[0].thorny ? 0 : 1;
    ++visits;
    SeenClimber away = Flying();
    away.position.z = -100.0f;  // out of reach of everything
    human.Perceive(away);
  }
  EXPECT_NEAR(static_cast<double>(misread) / visits, 0.05, 0.015);
}

TEST(AutoplayHuman, DrawsHasteOnceAFlightAndOnlyInFlight) {
  AutoplayHuman human(9, Settings(0.1f, 0.0f, 0.1f, 0.0f));
  int hasty = 0;
  for (int flight = 0; flight < 3000; ++flight) {
    SeenClimber c = Flying();
    human.Perceive(c);
    const bool drawn = human.Hasty();
    for (int frame = 0; frame < 3; ++frame) {
      SeenClimber same = Flying();
      human.Perceive(same);
      EXPECT_EQ(human.Hasty(), drawn);
    }
    hasty += drawn ? 1 : 0;
    SeenClimber held = Flying();
    held.hook = SeenClimber::Hook::Held;
    human.Perceive(held);
    EXPECT_FALSE(human.Hasty());
  }
  EXPECT_NEAR(hasty / 3000.0, 0.1, 0.02);
  // Hanging still before the first tap is no flight.
  AutoplayHuman sure(9, Settings(0.1f, 0.0f, 1.0f, 0.0f));
  SeenClimber waiting = Flying();
  waiting.dropped = false;
  sure.Perceive(waiting);
  EXPECT_FALSE(sure.Hasty());
}

TEST(AutoplayHuman, InHasteTheJudgeTakesTheFirstShotWorthFiring) {
  // Rising towards a grab point ahead: a shot now is worth firing, but a better one comes later
  // in the flight, so the bot waits; in haste it fires.
  SeenClimber c = autoplay_testing::FlyingClimber({0.0f, 14.0f, 0.0f}, {0.0f, 6.0f, 12.0f});
  c.grabPoints = {SeenGrabPoint{{0.0f, 22.0f, 12.0f}, false, false}};
  const app::AutoplayJudge judge(c);
  ASSERT_GT(judge.ShotValue({c.position, c.velocity}), 0.0f);
  EXPECT_FALSE(judge.ShouldFire());
  EXPECT_TRUE(judge.ShouldFire(true));
  // Nothing worth firing at is no shot, in haste or not.
  c.grabPoints.front().thorny = true;
  const app::AutoplayJudge thorny(c);
  EXPECT_FALSE(thorny.ShouldFire(true));
}

}  // namespace
