#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::testkit {

// Headless frame steps of exactly 1/60 s, as the headless runner takes them.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;
void StepFrames(int frames);
// Steps whole frames until `seconds` of unscaled time have passed.
void StepSeconds(float seconds);
// The first live object of the loaded scenes whose path ("root/child/...") ends with `path`.
GameObject* FindByPath(std::string_view path);

}  // namespace engine::testkit
