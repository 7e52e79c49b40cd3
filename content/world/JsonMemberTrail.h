#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

// Follows a parse of a JSON file member by member, so that an error the parser raises on a value
// (a number beyond a double, 1e400) can name where it stands: "start[0]", "look.fog.end".
//
//   JsonMemberTrail trail;
//   try { json = Json::parse(text, trail.Callback()); } catch (...) { ... trail.Path() ... }
class JsonMemberTrail {
 public:
  using Json = nlohmann::ordered_json;

  // To hand to the parser; the trail must outlive the parse.
  Json::parser_callback_t Callback();
  // The member being read when the parse stopped; empty at the top level.
  std::string Path() const;

 private:
  struct Level {
    bool array;
    std::string key;  // of an object: its member being read
    size_t index;     // of an array: its element being read
  };
  std::vector<Level> levels_;
};

}  // namespace content
