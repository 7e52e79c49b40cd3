#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/WardrobeCatalog.h"

namespace Player {

// Dresses a figure (the climber in the level, its picture in the wardrobe) in a look: of each
// part's variants (pattern, eyes, hat, tail tip) the one the look names shows, the others hide;
// painted objects take the look's colour for their paint (a mesh's material, an image's colour).
class LookParts : public engine::Behaviour {
 public:
  enum class Slot { Pattern, Eyes, Hat, Tip };
  enum class Paint { Body, Belly, Pattern, Hat, Tip };
  struct Variant {
    Slot slot = Slot::Hat;
    std::string word;
    engine::Ref<engine::GameObject> group;
  };
  struct Painted {
    Paint paint = Paint::Body;
    engine::Ref<engine::GameObject> object;
  };

  // Set by the builder.
  std::vector<Variant> variants;
  std::vector<Painted> painted;
  bool followWorn = false;  // wears the wardrobe's worn look, and a newly worn one at once

  void Apply(const LookRow& look);
  // The id of the look last applied; empty before the first.
  const std::string& Applied() const { return _applied; }

  void Start() override;
  void Update() override;

 private:
  void FollowWorn();
  std::string _applied;
};

}  // namespace Player
