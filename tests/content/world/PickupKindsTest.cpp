#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

engine::GameObject* Nothing() { return nullptr; }

// A table that leaves a type out, gives one two rows or repeats a word or a template is named at
// start-up rather than turning into a banana later.
TEST(PickupKindsTable, AFaultyTableIsNamed) {
  using Type = Pickup::PickupType;
  const content::PickupKind banana{"banana", Type::Banana, "World/Banana", Nothing};
  const content::PickupKind coin{"coin", Type::Coin, "World/Coin", Nothing};
  const content::PickupKind key{"key", Type::Key, "World/Key", Nothing};
  struct Case {
    const char* name;
    std::vector<content::PickupKind> rows;
    const char* fault;  // a part of the message; empty when the table holds
  };
  const Case cases[] = {
      {"whole", {banana, coin, key}, ""},
      {"a type left out", {banana, key}, "pickup type 1 has 0 rows"},
      {"a type twice", {banana, coin, key, {"gold", Type::Coin, "World/Gold", Nothing}}, "pickup type 1 has 2 rows"},
      {"a word twice", {banana, coin, {"coin", Type::Key, "World/Key", Nothing}}, "the pickup word \"coin\" stands in two rows"},
      {"a template twice", {banana, coin, {"key", Type::Key, "World/Coin", Nothing}}, "the pickup template World/Coin"},
      {"no builder", {banana, coin, {"key", Type::Key, "World/Key", nullptr}}, "the pickup kind \"key\" has no template"},
  };
  for (const Case& c : cases) {
    const std::string fault = content::PickupKindsFault(c.rows);
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.name;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
  }
  EXPECT_EQ(content::PickupKindsFault(content::PickupKinds()), "");
}

}  // namespace
