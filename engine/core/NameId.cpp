#include "engine/core/NameId.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

int NameId::Of(std::string_view name) {
  // Lives for the process: numbers handed out stay valid across resets, like the content read.
  static auto* ids = new std::unordered_map<std::string, int>();
  static std::mutex lock;
  const std::lock_guard<std::mutex> hold(lock);
  auto [it, added] = ids->try_emplace(std::string(name), static_cast<int>(ids->size()));
  (void)added;
  return it->second;
}

}  // namespace engine
