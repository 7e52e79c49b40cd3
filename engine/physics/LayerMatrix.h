#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Which of the 32 layers touch each other (collide, or raise trigger events); symmetric. By default
// every layer touches every layer. Layers outside 0..31 touch everything.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { rows_.fill(~0u); }

  bool Touches(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return true;
    return (rows_[a] >> b) & 1u;
  }
  void SetTouches(int a, int b, bool touch);

  // Settings of the form
  //   "ignoreLayerCollisions": [[8, 9], ...]     pairs that never touch
  //   "layersTouchingOnly": {"8": [9, 10], ...}  a layer that touches only the listed ones
  // Entries that cannot be read are skipped, each with a line in `problems`.
  void Load(const nlohmann::ordered_json& settings, std::vector<std::string>& problems);

  static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
  // Moves on with every change, so what was worked out from the matrix can tell it is stale.
  uint64_t Version() const { return version_; }

 private:
  std::array<uint32_t, kLayers> rows_;
  uint64_t version_ = 0;
};

}  // namespace engine
