#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

// Courses for the levels after the hand-made round: an ordinary course file made from the stored
// level as its seed. The rules (content/levels/README.md, "Generated courses") and their numbers
// (the settings asset "CourseGenerator") make every safe grab point reachable from the one
// before, grow gaps, thorny points, hazards and the finisher with the round up to a cap, and
// leave a line with coins on it. The same level gives the same course on every machine.

// Whether the stored level plays a generated course (every level from the second round on).
bool PlaysGeneratedCourse(int storedLevel);

// How a generated course is named in messages and by --dump-course.
std::string GeneratedCourseName(int storedLevel);

// The course of a stored level in the course file's format, in the time of day of the
// hand-made course `sceneCourse` (the level scene's own file, parsed). Nothing when the rules
// asset is missing or broken; `error` says what is wrong.
std::optional<nlohmann::ordered_json> GenerateCourse(int storedLevel, const nlohmann::ordered_json& sceneCourse,
                                                     std::string& error);

}  // namespace content
