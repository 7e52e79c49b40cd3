#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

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

// Many component types, each with the interfaces in a different place: every cast still lands
// where dynamic_cast does once the table has grown past its first size many times over.
template <int N>
struct Extra {};
template <int N>
struct Kind : Component, std::conditional_t<N % 3 == 0, Counted, Extra<N>>, Named {
  const char* Label() const override { return "kind"; }
  int pad[N % 5 + 1] = {};
};

template <int... N>
void AddKinds(GameObject& go, std::integer_sequence<int, N...>) {
  (go.AddComponent<Kind<N>>(), ...);
}

TEST_F(CachedCastTest, ManyTypesLandWhereDynamicCastDoes) {
  auto* go = GameObject::Create("many");
  AddKinds(*go, std::make_integer_sequence<int, 90>{});
  go->AddComponent<Plain>();
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : go->Components()) {
      Component* p = c.get();
      EXPECT_EQ(CachedCast<Named>(p), dynamic_cast<Named*>(p));
      EXPECT_EQ(CachedCast<Counted>(p), dynamic_cast<Counted*>(p));
      EXPECT_EQ(CachedCast<Kind<41>>(p), dynamic_cast<Kind<41>*>(p));
      EXPECT_EQ(CachedCast<const Counted>(static_cast<const Component*>(p)), dynamic_cast<const Counted*>(p));
    }
  }
}

}  // namespace
