#pragma once

namespace content {

struct LevelSceneParts;

// The course and world of a level scene: reads the level's course file and builds it (time of
// day, street and scenery, grab points, pickups, hazards, the finisher). It fills the parts'
// course fields and says whether the course stands; when the file cannot be used the log names it
// and what is wrong, nothing of the course is built, and the scene must not build the rest.
bool BuildLevelCourse(LevelSceneParts& parts);

}  // namespace content
