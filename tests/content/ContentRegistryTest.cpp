/*
 * Checks that content registration can run twice in a row and that nine template paths still load
 * afterwards, naming the path that fails because the loop shares one expectation.
 */
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/core/Resources.h"

namespace {

TEST(ContentRegistry, RegistersEveryTemplateTheGameLoadsAndMayBeCalledTwice) {
  content::RegisterAll();
  content::RegisterAll();
  for (const char* path : {"GameCore", "TAK/SceneLoaderPrefab", "Platform/AttributionTracker",
                           "Platform/AnalyticsSettings", "Platform/SocialSdkStartup", "Course/GrabPoint",
                           "Course/ThornyGrabPoint", "TAK/LoaderLogo", "TAK/WindowSet"}) {
    EXPECT_TRUE(engine::Resources::LoadTemplate(path)) << path;
  }
}

}  // namespace
