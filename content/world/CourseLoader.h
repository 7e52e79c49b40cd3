#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/world/Course.h"

namespace content {

// Reads the course file of a level (content/levels/<name>.json, the --resources overlay first).
// A file that is missing, is not JSON or breaks a rule of the format gives nothing, and `error`
// names the file and what is wrong ("levels/level1.json: pickups[3].type: ..."). The format is
// described in content/levels/README.md.
std::optional<Course> LoadCourse(const std::string& relativePath, std::string& error);

// The course file's JSON as it stands, before any of the format's rules are checked.
std::optional<nlohmann::ordered_json> LoadCourseJson(const std::string& relativePath, std::string& error);

// The same for a course already parsed; `file` names it in errors.
std::optional<Course> ReadCourse(const nlohmann::ordered_json& json, const std::string& file, std::string& error);

// The course file of "Level <number>".
std::string CourseFileOfLevel(int number);

}  // namespace content
