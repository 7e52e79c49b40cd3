#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/world/PickupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/world/Pickup.h"
#include "tests/game/support/GameFixture.h"

using Varko::Environment::Pickup;

namespace {

class PickupKinds : public game_testing::GameFixture {};

// The one table every lookup walks: each type has one row, found both ways, and its registered
// template makes a pickup of that type.
TEST_F(PickupKinds, EveryTypeHasOneRowWhoseTemplateMakesThatType) {
  std::set<std::string> words;
  for (int t = 0; t < Pickup::kPickupTypeCount; ++t) {
    const auto type = static_cast<Pickup::PickupType>(t);
    const content::PickupKind* kind = content::FindPickupKind(type);
    ASSERT_NE(kind, nullptr) << t;
    EXPECT_EQ(content::FindPickupKind(kind->word), kind);
    words.insert(std::string(kind->word));
    engine::GameObject* made = engine::Instantiate(engine::Resources::LoadTemplate(kind->templatePath));
    ASSERT_NE(made, nullptr) << kind->templatePath;
    ASSERT_NE(made->GetComponent<Pickup>(), nullptr) << kind->templatePath;
    EXPECT_EQ(made->GetComponent<Pickup>()->ownType, type) << kind->templatePath;
  }
  EXPECT_EQ(words.size(), content::PickupKinds().size());
  EXPECT_EQ(content::FindPickupKind("bananna"), nullptr);
}

}  // namespace
