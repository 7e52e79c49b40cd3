/*
 * Checks what a grab point shows: thorns that match its type, and a marker and a tail ring that
 * come and go through a bool on their animators. Each test makes its points from the content's
 * templates and then runs frames, since the thorns are settled in the first frame and the animated
 * shapes need time to change state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/templates/GrabPointTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/player/Grabbable.h"
#include "tests/game/support/GameFixture.h"

using engine::GameObject;
using Varko::Environment::Grabbable;
using Varko::Environment::GrabbableType;

namespace {

class GrabPoint : public game_testing::GameFixture {
 protected:
  static Grabbable* Make(const char* path) {
    return engine::Instantiate(engine::Resources::LoadTemplate(path))->GetComponent<Grabbable>();
  }
};

TEST_F(GrabPoint, ThornsShowFromTheFirstFrameExactlyOnThornyPoints) {
  struct Case {
    const char* path;
    bool setThornyBeforeTheFirstFrame;
    bool thorny;
  };
  // The last case starts from the plain template and turns thorny before any frame has run, so the
  // thorns must follow the type held at the first frame, not the template's own.
  for (const Case& c : {Case{content::kGrabPointTemplate, false, false}, Case{content::kThornyGrabPointTemplate, false, true},
                        Case{content::kGrabPointTemplate, true, true}}) {
    SCOPED_TRACE(std::string(c.path) + (c.setThornyBeforeTheFirstFrame ? " made thorny" : ""));
    Grabbable* g = Make(c.path);
    if (c.setThornyBeforeTheFirstFrame) g->SetType(GrabbableType::Thorny);
    Frames(1);
    EXPECT_EQ(g->IsDamaging(), c.thorny);
    EXPECT_EQ(g->thorns->ActiveSelf(), c.thorny);
  }
}

TEST_F(GrabPoint, ATypeChangedAfterTheFirstFrameShowsNoThorns) {
  Grabbable* g = Make(content::kGrabPointTemplate);
  Frames(1);
  // The damage follows the new type, but the thorns stay as the first frame left them, so from
  // here on the two disagree.
  g->SetType(GrabbableType::Thorny);
  Frames(10);
  EXPECT_TRUE(g->IsDamaging());
  EXPECT_FALSE(g->thorns->ActiveSelf());
}

// The marker and the tail ring pop in on "Appear" and are gone again after it is cleared.
TEST_F(GrabPoint, MarkerAndTailRingAppearAndGo) {
  struct Case {
    const char* name;
    std::function<void(Grabbable&, bool)> set;
    // The lambdas below spell out the reference return type; without it they would return the
    // animator by value.
    std::function<engine::Animator&(Grabbable&)> animator;
    const char* shape;
    const char* resting;
  };
  const Case cases[] = {
      {"marker", [](Grabbable& g, bool on) { g.SetTarget(on); }, [](Grabbable& g) -> engine::Animator& { return *g.animIndicator; },
       "marker", "Pulse"},
      {"tail ring", [](Grabbable& g, bool on) { g.SetTailring(on); },
       [](Grabbable& g) -> engine::Animator& { return *g.animTailring; }, "coil", "Coiled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grabbable* g = Make(content::kThornyGrabPointTemplate);
    engine::Animator& animator = c.animator(*g);
    Frames(2);
    GameObject* drawn = &animator.transform().Find(c.shape)->gameObject();
    EXPECT_FALSE(drawn->ActiveSelf()) << "hidden until asked for";

    c.set(*g, true);
    EXPECT_TRUE(animator.GetBool("Appear"));
    Frames(3);
    EXPECT_EQ(animator.CurrentStateName(), "Appear");
    EXPECT_TRUE(drawn->ActiveSelf());
    // One second is enough for the pop-in to end and the animator to move on to its resting state
    // by itself.
    Seconds(1.0f);
    EXPECT_EQ(animator.CurrentStateName(), c.resting);
    // Only a lower bound, so a resting state that swells the shape beyond full size passes as
    // well.
    EXPECT_GE(drawn->transform().LocalScale().x, 0.99f);

    c.set(*g, false);
    EXPECT_FALSE(animator.GetBool("Appear"));
    // The bool clears at once, but the shape is hidden only after the animator has had time to
    // leave its resting state.
    Seconds(0.5f);
    EXPECT_FALSE(drawn->ActiveSelf());
  }
}

}  // namespace
