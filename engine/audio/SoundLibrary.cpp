// Sounds and loops by name, made from their descriptions once per process: a clip is immutable
// and costs a little to make, and every scene asks for the same ones.

#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Key {
  std::string path;
  int variant;
  bool operator<(const Key& o) const { return path != o.path ? path < o.path : variant < o.variant; }
};

std::map<Key, AudioClipHandle>& Cache() {
  static std::map<Key, AudioClipHandle> cache;
  return cache;
}

template <class Make>
AudioClipHandle Load(const std::string& name, int variant, Make make) {
  const std::string relative = "sounds/" + name + ".json";
  const std::optional<std::string> path = Resources::FindFile(relative);
  if (!path) {
    Debug::LogError("Sound " + relative + ": not found");
    return nullptr;
  }
  const Key key{*path, variant};
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  std::ifstream in(*path);
  std::stringstream text;
  text << in.rdbuf();
  const auto desc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  std::string error = desc.is_discarded() ? "not JSON" : "";
  AudioClipHandle clip = error.empty() ? make(desc, error) : nullptr;
  if (!clip) {
    Debug::LogError("Sound " + *path + ": " + error);
    return nullptr;
  }
  Cache()[key] = clip;
  return clip;
}

}  // namespace

AudioClipHandle LoadSound(const std::string& name) {
  return Load(name, 0, [](const nlohmann::ordered_json& d, std::string& e) { return SynthesiseSound(d, e); });
}

AudioClipHandle LoadLoop(const std::string& name, int variant) {
  return Load(name, variant, [variant](const nlohmann::ordered_json& d, std::string& e) { return SynthesiseLoop(d, variant, e); });
}

}  // namespace engine
