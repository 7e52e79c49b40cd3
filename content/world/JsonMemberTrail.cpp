/*
 * Keeps a stack of the open objects and arrays while the parser calls back, and joins it into a
 * path on request. A value that fails to parse reports no event, so the stack still points at it.
 */
#include "content/world/JsonMemberTrail.h"

namespace content {

JsonMemberTrail::Json::parser_callback_t JsonMemberTrail::Callback() {
  return [this](int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (event == E::object_start || event == E::array_start) {
      levels_.push_back({event == E::array_start, {}, 0});
    } else if (event == E::key && !levels_.empty()) {
      levels_.back().key = parsed.get<std::string>();
    } else if (event == E::object_end || event == E::array_end || event == E::value) {
      // A finished element moves its array on to the next.
      if (event != E::value && !levels_.empty()) levels_.pop_back();
      // Counting after the pop credits a closed container to its parent: once the inner array of
      // [[1,2] ends, the outer index is 1.
      if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    }
    return true;  // keep everything
  };
}

std::string JsonMemberTrail::Path() const {
  std::string path;
  for (const Level& level : levels_) {
    if (level.array) {
      path += '[';
      path += std::to_string(level.index);
      path += ']';
    } else if (!level.key.empty()) {
      if (!path.empty()) path += '.';
      path += level.key;
    }
  }
  return path;
}

}  // namespace content
