#include <gtest/gtest.h>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Interfaces that sit after the component in the layout, so the cast must move the pointer.
struct Named {
  virtual ~Named() = default;
  virtual const char* Label() const = 0;
};
struct Counted {
  virtual ~Counted() = default;
  int count = 7;
};
struct Both : Component, Counted, Named {
  const char* Label() const override { return "both"; }
};
struct Plain : Component {};

class CachedCastTest : public testing_support::EngineFixture {};

// Asked again and again and from both types in turn, the answer stays what dynamic_cast says.
TEST_F(CachedCastTest, LandsWhereDynamicCastDoesForEveryTypeAndTime) {
  auto* go = GameObject::Create("o");
  Plain* plain = go->AddComponent<Plain>();
  Both* both = go->AddComponent<Both>();
  for (int i = 0; i < 3; ++i) {
    Component* asComponent = both;
    EXPECT_EQ(CachedCast<Named>(asComponent), dynamic_cast<Named*>(asComponent));
    EXPECT_EQ(CachedCast<Counted>(asComponent)->count, 7);
    EXPECT_STREQ(CachedCast<const Named>(static_cast<const Component*>(asComponent))->Label(), "both");
    EXPECT_EQ(CachedCast<Named>(static_cast<Component*>(plain)), nullptr);
    EXPECT_EQ(CachedCast<Both>(static_cast<Component*>(plain)), nullptr);
    EXPECT_EQ(go->GetComponent<Named>(), static_cast<Named*>(both));
    EXPECT_EQ(go->GetComponent<Plain>(), plain);
    EXPECT_EQ(go->GetComponents<Counted>().size(), 1u);
  }
  EXPECT_EQ(CachedCast<Named>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
