#pragma once

namespace content {

// The scene-transition screen, "TAK/SceneLoaderPrefab".
void RegisterSceneLoaderTemplate();

}  // namespace content
