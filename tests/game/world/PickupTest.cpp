/*
 * Checks that a pickup is taken once, by the climber's body alone, and that it pays out what its
 * type promises. Tests make a pickup from a content template, bring the climber to it, and compare
 * energy, coins, size and the pickup's own state before and after. Collection sets off the burst
 * at once, while the hiding is left to the animation over the following steps.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/Pickup.h"
#include "tests/game/world/CourseObjectsFixture.h"

using engine::Vector3;
using Varko::Environment::Pickup;

namespace {

class PickupTest : public world_testing::CourseObjectsFixture {};

TEST_F(PickupTest, EachPickupIsTakenOnceHidesAndBursts) {
  struct Case {
    const char* path;
    Pickup::PickupType type;
    float energy;
    int coins;
  };
  // A key gives neither energy nor coins, so its case rests on the collected flag, the animation
  // and the burst.
  const Case cases[] = {{content::kBananaTemplate, Pickup::PickupType::Banana, 1.0f, 0},
                        {content::kCoinTemplate, Pickup::PickupType::Coin, 0.0f, 1},
                        {content::kKeyTemplate, Pickup::PickupType::Key, 0.0f, 0}};
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each pickup sits 30 units further along x than the last, at 30, 60 and 90, so a visit to one
    // does not touch another.
    const Vector3 at{x += 30.0f, 20.0f, 0.0f};
    Pickup* pickup = Make(c.path, at)->GetComponent<Pickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->ownType, c.type);
    EXPECT_TRUE(pickup->ownAnim->GetBool("Appear"));
    EXPECT_FALSE(pickup->vfx->ActiveSelf());
    // The cases share one climber with no restart, so gains are measured against the values just
    // before the visit and not against zero.
    const float energy = core->Energy();
    const int coins = core->PurseCoins();

    Visit(at);
    EXPECT_TRUE(pickup->IsCollected());
    EXPECT_FALSE(pickup->ownAnim->GetBool("Appear"));
    EXPECT_TRUE(pickup->vfx->ActiveSelf());
    EXPECT_EQ(core->Energy(), energy + c.energy);
    EXPECT_EQ(core->PurseCoins(), coins + c.coins);

    // A second touch gives nothing; the pickup stays where it was, its animation hides it.
    Visit(at);
    Visit(at);
    EXPECT_EQ(core->Energy(), energy + c.energy);
    EXPECT_EQ(core->PurseCoins(), coins + c.coins);
    EXPECT_TRUE(pickup->gameObject().ActiveSelf());
    // The object itself stays active after collection; these steps give the animation time to
    // switch off its "Visual" child.
    Steps(30);
    EXPECT_FALSE(pickup->transform().Find("Visual")->gameObject().ActiveSelf());
  }
}

TEST_F(PickupTest, ABananaGrowsTheClimberAtOnce) {
  const float before = core->transform().LocalScale().x;
  const Vector3 at{0.0f, 20.0f, 40.0f};
  Make(content::kBananaTemplate, at);
  // The scale is read straight after contact with no further Steps, so growth that needed extra
  // time would fail here.
  Stay(at);
  EXPECT_GT(core->transform().LocalScale().x, before);
}

TEST_F(PickupTest, OnlyTheClimbersBodyTakesAPickup) {
  const Vector3 at{0.0f, 20.0f, 60.0f};
  Pickup* pickup = Make(content::kCoinTemplate, at)->GetComponent<Pickup>();
  // A body without a controller, and a collider of no body at all, pass through.
  engine::GameObject* stranger = engine::GameObject::Create("stranger");
  // Both bodies start 5 units away and are moved in after a step, so they enter the pickup's space
  // as a new contact instead of being created inside it.
  stranger->transform().SetPosition(at + Vector3{0.0f, 0.0f, 5.0f});
  // Without this the stranger would start to fall, and the test needs it to stay where it is put.
  stranger->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  stranger->AddComponent<engine::SphereCollider>();
  engine::GameObject* prop = engine::GameObject::Create("prop");
  prop->transform().SetPosition(at + Vector3{0.0f, 0.0f, 5.0f});
  prop->AddComponent<engine::SphereCollider>();
  Steps(1);
  stranger->transform().SetPosition(at);
  prop->transform().SetPosition(at);
  Steps(2);
  EXPECT_FALSE(pickup->IsCollected());
  // The tracker's box, far wider than the climber, does not reach it from afar either.
  Stay(at + Vector3{0.0f, 0.0f, -4.0f});
  EXPECT_FALSE(pickup->IsCollected());
  Stay(at);
  // Taking the same coin at the end proves it was collectable all along, so the refusals above
  // were not due to a pickup that did not work.
  EXPECT_TRUE(pickup->IsCollected());
}

}  // namespace
