#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "platform/json/JsonRecord.h"

namespace Player {

// One look of the wardrobe: how the climber is drawn in it and what it costs. Colours are
// "#RRGGBB"; the part words are those the climber's builder knows (an unknown word draws nothing).
struct LookRow {
  std::string Id;
  std::string Name;
  int Price = 0;
  std::string Body = "#F59924";
  std::string Belly = "#FFE0B0";
  std::string Pattern = "none";  // none, stripes, spots, patch
  std::string PatternColor = "#F59924";
  std::string Eyes = "round";    // round, wide, sleepy
  std::string Hat = "none";      // none, cap, bow, headband, tophat, horns, flower, crown
  std::string HatColor = "#FFFFFF";
  std::string Tip = "none";      // the tail's tip: none, pom, bow, star, flame
  std::string TipColor = "#F59924";
};
SKYSWING_RECORD(LookRow, Id, Name, Price, Body, Belly, Pattern, PatternColor, Eyes, Hat, HatColor, Tip, TipColor)

// The key chest: it opens each time the collected keys pass another `Every`; the tapped chest
// pays a look not yet owned with `LookChance`, else one of `Coins`.
struct ChestRules {
  int Every = 3;
  std::vector<int> Coins{60};
  float LookChance = 0.0f;
};
SKYSWING_RECORD(ChestRules, Every, Coins, LookChance)

struct WardrobeCatalog {
  static constexpr const char* kResourcePath = "Wardrobe";

  std::vector<LookRow> Looks;  // the first is the default look, free and always owned
  ChestRules Chest;

  // The asset, read once per run. One that cannot be read, has no looks, a repeated id, a priced
  // first look or a negative price is refused with an error; the built-in classic look stands in.
  static const WardrobeCatalog& Instance();
  // What is wrong with this catalogue, or nothing.
  std::optional<std::string> Problem() const;

  const LookRow& Default() const { return Looks.front(); }
  // The row of that id, or nullptr.
  const LookRow* Find(const std::string& id) const;
  // The index of that id, or -1.
  int IndexOf(const std::string& id) const;
};
SKYSWING_RECORD(WardrobeCatalog, Looks, Chest)

// "#RRGGBB" as an opaque colour; `fallback` for text that is not one.
engine::Color LookColor(const std::string& hex, engine::Color fallback);

}  // namespace Player
