#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/scenes/LevelScene.h"
#include "content/world/Course.h"
#include "content/world/CourseLoader.h"
#include "engine/core/SceneManager.h"

namespace content_testing {

// The course of "Level <level>" as its file holds it, with the level's scene loaded; nothing, and
// a failure that says why, when either cannot be had.
inline std::optional<content::Course> OpenLevelScene(int level) {
  std::string error;
  std::optional<content::Course> course = content::LoadCourse(content::CourseFileOfLevel(level), error);
  if (!course) {
    ADD_FAILURE() << error;
    return std::nullopt;
  }
  if (!engine::SceneManager::LoadScene(content::LevelSceneName(level))) {
    ADD_FAILURE() << content::LevelSceneName(level) << " did not load";
    return std::nullopt;
  }
  return course;
}

}  // namespace content_testing
