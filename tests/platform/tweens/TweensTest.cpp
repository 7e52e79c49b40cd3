/*
 * Drives tweens frame by frame with fixed steps and checks the values they write, when they
 * complete and what ends them early. A tween starts through Tweens, which returns a handle; the
 * values then move only while Frames runs the engine. Steps of 0.05 s make progress a simple
 * fraction of the duration, so the expected values follow from the ease 1 - (1 - p)^2. The last
 * fixture test chains tweens through a completion callback, as a window's pop does.
 */
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/tweens/TweenSystem.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A component with a colour, as an image has.
struct Tinted : engine::Component {
  Color color = Color::clear();
  int writes = 0;
};

class TweensTest : public testing_support::EngineFixture {
 protected:
  engine::Transform& NewTransform(Vector3 scale = Vector3(1, 1, 1)) {
    GameObject* object = GameObject::Create("window");
    object->transform().SetLocalScale(scale);
    return object->transform();
  }
  // The component goes in first as the tween's target, and its destruction must end the tween.
  // Both lambdas hold `t` by reference, so neither may run after that.
  Tween ColorTween(Tinted& t, Color to, float duration) {
    return Tweens::Color(
        t, [&t] { return t.color; },
        [&t](Color c) {
          t.color = c;
          ++t.writes;
        },
        to, duration);
  }
  static constexpr float kStep = 0.05f;
};

struct Sample {
  // Counted from the sample before, not from the start: 2, 3, 3, 2 and 4 frames add up to 0.1,
  // 0.25, 0.4, 0.5 and 0.7 s of a 0.5 s tween. The last sample lies past the end, where the value
  // must hold.
  int frames;  // of 0.05 s
  float expected;
};

TEST_F(TweensTest, ScaleXAndYFollowTheDefaultEaseAtGivenTimes) {
  auto& t = NewTransform(Vector3(0, 0, 3));
  Tweens::ScaleX(t, 2.0f, 0.5f);
  Tweens::ScaleY(t, -1.0f, 0.5f);
  // progress p = 0.2, 0.5, 0.8, 1: eased 1 - (1 - p)^2 = 0.36, 0.75, 0.96, 1.
  const Sample samples[] = {{2, 0.36f}, {3, 0.75f}, {3, 0.96f}, {2, 1.0f}, {4, 1.0f}};
  for (const auto& s : samples) {
    Frames(s.frames, kStep);
    EXPECT_NEAR(t.LocalScale().x, 2.0f * s.expected, 1e-4) << s.frames;
    EXPECT_NEAR(t.LocalScale().y, -1.0f * s.expected, 1e-4);
    // Two tweens write to one scale here, so each must leave the other's axis and z alone.
    EXPECT_EQ(t.LocalScale().z, 3.0f);
  }
}

TEST_F(TweensTest, GameTimeTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  auto& scaled = NewTransform(Vector3(0, 0, 1));
  auto& unscaled = NewTransform(Vector3(0, 0, 1));
  Tweens::ScaleX(scaled, 1.0f, 0.5f);
  Tweens::ScaleX(unscaled, 1.0f, 0.5f).SetUnscaledTime();
  // Set after both tweens have started: the scale has to act on each frame's step, not on the
  // duration at the start.
  engine::Time::SetTimeScale(0.5f);
  Frames(5, kStep);  // 0.25 s unscaled, 0.125 s game time
  EXPECT_NEAR(scaled.LocalScale().x, Tweens::DefaultEase(0.25f), 1e-4);
  EXPECT_NEAR(unscaled.LocalScale().x, Tweens::DefaultEase(0.5f), 1e-4);
  engine::Time::SetTimeScale(0.0f);
  Frames(10, kStep);
  EXPECT_NEAR(scaled.LocalScale().x, Tweens::DefaultEase(0.25f), 1e-4);  // frozen
  // 15 frames make 0.75 s of unscaled time, past the 0.5 s duration, so the end value is exact.
  EXPECT_EQ(unscaled.LocalScale().x, 1.0f);
}

TEST_F(TweensTest, CompletionFiresOnceInTheFrameTheEndValueIsReached) {
  auto& t = NewTransform();
  int completions = 0;
  float valueAtCompletion = 0;
  Tween tween = Tweens::ScaleY(t, 3.0f, 0.2f).OnComplete([&] {
    ++completions;
    valueAtCompletion = t.LocalScale().y;
  });
  // 0.15 s of 0.2 s: one frame short of the end.
  Frames(3, kStep);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsActive());
  Frames(1, kStep);
  EXPECT_EQ(completions, 1);
  // The end value must be written before the callback runs, or the callback would read the value
  // of the frame before.
  EXPECT_EQ(valueAtCompletion, 3.0f);
  EXPECT_FALSE(tween.IsActive());
  Frames(10, kStep);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine::Runtime::GetSystem<TweenSystem>().RunningCount(), 0);
}

TEST_F(TweensTest, KilledTweenStopsWhereItStandsWithoutCompleting) {
  auto& t = NewTransform(Vector3(0, 0, 1));
  int completions = 0;
  Tween tween = Tweens::ScaleX(t, 1.0f, 0.5f).OnComplete([&] { ++completions; });
  Frames(5, kStep);
  tween.Kill();
  const float stood = t.LocalScale().x;
  // Halfway through, the ease gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(stood, 0.75f, 1e-4);
  Frames(20, kStep);
  EXPECT_EQ(t.LocalScale().x, stood);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  tween.Kill();  // twice is harmless
  Tween().Kill();  // and so is an empty handle
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenQuietly) {
  GameObject* object = GameObject::Create("doomed");
  auto* tinted = object->AddComponent<Tinted>();
  int completions = 0;
  Tween scale = Tweens::ScaleX(object->transform(), 5.0f, 0.5f).OnComplete([&] { ++completions; });
  Tween color = ColorTween(*tinted, Color::white(), 0.5f);
  color.OnComplete([&] { ++completions; });
  // Both tweens are under way, at 0.1 s of 0.5 s, when their object goes.
  Frames(2, kStep);
  engine::Destroy(object);
  Frames(20, kStep);  // ASan would see any touch of the dead object
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(color.IsActive());
  EXPECT_EQ(engine::Runtime::GetSystem<TweenSystem>().RunningCount(), 0);
}

TEST_F(TweensTest, ColourMovesFromItsValueAtStartToTheTarget) {
  auto* tinted = GameObject::Create("blackout")->AddComponent<Tinted>();
  tinted->color = Color(0, 0, 0, 0);
  bool done = false;
  ColorTween(*tinted, Color(0, 0, 0, 0.5f), 0.4f).OnComplete([&] { done = true; });
  Frames(4, kStep);
  // 0.2 s of 0.4 s is half the time, so alpha is 0.5 * 0.75 = 0.375.
  EXPECT_NEAR(tinted->color.a, 0.5f * Tweens::DefaultEase(0.5f), 1e-4);
  EXPECT_FALSE(done);
  Frames(4, kStep);
  EXPECT_EQ(tinted->color, Color(0, 0, 0, 0.5f));
  EXPECT_TRUE(done);
}

TEST_F(TweensTest, ImageColourTweensOnGameTimeAndStopsWithTheImage) {
  auto* backdrop = GameObject::Create<engine::RectTransform>("blackout")->AddComponent<engine::Image>();
  backdrop->SetColor(Color(0, 0, 0, 0));
  bool done = false;
  Tweens::Color(*backdrop, Color(0, 0, 0, 0.5f), 0.4f).OnComplete([&] { done = true; });
  engine::Time::SetTimeScale(0.5f);
  Frames(8, kStep);  // 0.2 s of game time
  EXPECT_NEAR(backdrop->Color().a, 0.5f * Tweens::DefaultEase(0.5f), 1e-4);
  engine::Time::SetTimeScale(1.0f);
  // Four frames at full scale add the other 0.2 s of game time.
  Frames(4, kStep);
  EXPECT_EQ(backdrop->Color(), Color(0, 0, 0, 0.5f));
  EXPECT_TRUE(done);

  Tween fading = Tweens::Color(*backdrop, Color::clear(), 0.39f);
  // Only 0.05 s of 0.39 s has passed, so the tween is still running when its image is destroyed.
  Frames(1, kStep);
  engine::Destroy(&backdrop->gameObject());
  Frames(10, kStep);
  EXPECT_FALSE(fading.IsActive());
}

TEST_F(TweensTest, ZeroDurationEndsInTheNextFrame) {
  auto& t = NewTransform();
  bool done = false;
  Tweens::ScaleX(t, 0.0f, 0.0f).OnComplete([&] { done = true; });
  EXPECT_EQ(t.LocalScale().x, 1.0f);  // nothing moves before the frame's step
  Frames(1);
  EXPECT_EQ(t.LocalScale().x, 0.0f);
  EXPECT_TRUE(done);
}

// The window presenter's pop: both axes overshoot to 115 % in 0.25 s, then settle to 100 % in
// 0.15 s, on unscaled time; a new pop kills the running one.
class Pop {
 public:
  explicit Pop(engine::Transform& window) : window_(window) {}
  void Run(std::function<void()> onEnd) {
    // Both go before new ones start: the old y tween carries the completion, and left running it
    // would start a settling phase in the middle of the new pop.
    x_.Kill();
    y_.Kill();
    x_ = Tweens::ScaleX(window_, 1.15f, 0.25f).SetUnscaledTime();
    // Only y reports the end, as both axes take the same time. The callback keeps `this`, so the
    // Pop must outlive its tweens, and a copy of onEnd for the second phase.
    y_ = Tweens::ScaleY(window_, 1.15f, 0.25f).SetUnscaledTime().OnComplete([this, onEnd] {
      x_.Kill();
      y_.Kill();
      x_ = Tweens::ScaleX(window_, 1.0f, 0.15f).SetUnscaledTime();
      y_ = Tweens::ScaleY(window_, 1.0f, 0.15f).SetUnscaledTime().OnComplete(onEnd);
    });
  }

 private:
  engine::Transform& window_;
  Tween x_;
  Tween y_;
};

TEST_F(TweensTest, ChainedPopOvershootsThenSettlesAndRestartsCutTheOldOne) {
  auto& window = NewTransform(Vector3(0, 0, 1));
  engine::Time::SetTimeScale(0.0f);  // the game is frozen; windows still animate
  Pop pop(window);
  int ends = 0;
  pop.Run([&] { ++ends; });
  // The settling tweens start inside the fifth frame's callback but must not step until the sixth.
  // A step at once would already bring the scale down to about 1.07.
  Frames(5, kStep);
  EXPECT_NEAR(window.LocalScale().x, 1.15f, 1e-4);
  EXPECT_NEAR(window.LocalScale().y, 1.15f, 1e-4);
  Frames(2, kStep);
  EXPECT_EQ(ends, 0);
  Frames(1, kStep);  // 0.40 s: settled, and the end reported
  EXPECT_NEAR(window.LocalScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(window.LocalScale().y, 1.0f, 1e-4);
  EXPECT_EQ(ends, 1);

  pop.Run([&] { ++ends; });
  Frames(2, kStep);
  pop.Run([&] { ends += 10; });  // cut off: the first completion never fires
  Frames(40, kStep);
  // 1 from the first pop and 10 from the third; had the cut one reported too, this would be 12.
  EXPECT_EQ(ends, 11);
  EXPECT_NEAR(window.LocalScale().x, 1.0f, 1e-4);
}

TEST(TweensEaseTest, DefaultEaseIsQuadraticEaseOut) {
  EXPECT_EQ(Tweens::DefaultEase(0.0f), 0.0f);
  // 1 - 0.25 has an exact binary value, so plain equality will do.
  EXPECT_EQ(Tweens::DefaultEase(0.5f), 0.75f);
  EXPECT_EQ(Tweens::DefaultEase(1.0f), 1.0f);
  float last = 0;
  for (int i = 1; i <= 100; ++i) {
    const float e = Tweens::DefaultEase(i / 100.0f);
    // Strictly rising, so a tween neither stalls nor turns back on its way, even in the last step
    // from 0.9999 to 1.
    EXPECT_GT(e, last);
    last = e;
  }
}

}  // namespace
}  // namespace platform
