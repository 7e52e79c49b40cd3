/*
 * Keeps a symmetric 32-by-32 bit matrix, one word per layer, and fills it from parsed settings.
 * Loading only clears bits, first for the listed pairs and then for the exclusive lists, so
 * neither setting can bring back a pair the other removed. Unreadable entries add a line to the
 * caller's problem list and the rest still load.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {

void LayerMatrix::SetTouches(int a, int b, bool touch) {
  if (!Valid(a) || !Valid(b)) return;
  // Counts even a write that changes no bit, so an equal version proves the matrix is unchanged.
  ++version_;
  if (touch) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

namespace {

bool ReadLayer(const nlohmann::ordered_json& v, int& layer) {
  if (!v.is_number_integer()) return false;
  // Checked at full width before narrowing: 4294967304 cut to 32 bits would pass as layer 8.
  const auto n = v.get<long long>();
  if (n < 0 || n >= LayerMatrix::kLayers) return false;
  layer = static_cast<int>(n);
  return true;
}

bool ReadLayerKey(const std::string& key, int& layer) {
  try {
    size_t used = 0;
    const int n = std::stoi(key, &used);
    // A number with a tail is refused: "8x" parses as 8 but uses one of two characters.
    if (used != key.size() || !LayerMatrix::Valid(n)) return false;
    layer = n;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void LayerMatrix::Load(const nlohmann::ordered_json& settings, std::vector<std::string>& problems) {
  if (!settings.is_object()) return;
  if (auto it = settings.find("ignoreLayerCollisions"); it != settings.end()) {
    if (!it->is_array()) {
      problems.push_back("ignoreLayerCollisions must be a list of layer pairs");
    } else {
      for (const auto& pair : *it) {
        int a = 0, b = 0;
        if (pair.is_array() && pair.size() == 2 && ReadLayer(pair[0], a) && ReadLayer(pair[1], b)) {
          SetTouches(a, b, false);
        } else {
          problems.push_back("ignoreLayerCollisions: " + pair.dump() + " is not a pair of layers 0..31");
        }
      }
    }
  }
  if (auto it = settings.find("layersTouchingOnly"); it != settings.end()) {
    if (!it->is_object()) {
      problems.push_back("layersTouchingOnly must map a layer to the layers it touches");
      return;
    }
    for (const auto& [key, list] : it->items()) {
      int layer = 0;
      if (!ReadLayerKey(key, layer) || !list.is_array()) {
        problems.push_back("layersTouchingOnly: \"" + key + "\" must be a layer 0..31 with a list of layers");
        continue;
      }
      uint32_t allowed = 0;
      for (const auto& v : list) {
        int other = 0;
        if (ReadLayer(v, other)) allowed |= 1u << other;
        else problems.push_back("layersTouchingOnly: " + v.dump() + " is not a layer 0..31");
      }
      // With "8": [9, 10], allowed is 0x600, so layer 8 loses every other layer, itself included.
      // An empty list leaves it touching none.
      for (int other = 0; other < kLayers; ++other) {
        if (!((allowed >> other) & 1u)) SetTouches(layer, other, false);
      }
    }
  }
}

}  // namespace engine
