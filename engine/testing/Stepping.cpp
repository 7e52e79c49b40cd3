/*
 * Lets tests advance the engine by fixed frames and look up objects in its scenes.
 */
#include "engine/testing/Stepping.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine::testkit {

void StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Runtime::Frame(kFrameSeconds);
}

// Part of a frame counts as a whole one, but the small allowance keeps float rounding from adding
// one: 0.1 s is 6 frames even if the quotient comes out slightly above 6.
void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-4f))); }

GameObject* FindByPath(std::string_view path) {
  std::vector<GameObject*> stack;
  // The active scene is pushed last and so searched first. Roots and children go on in reverse, so
  // they come off in their own order, a parent before its children.
  for (Scene* scene : {&Runtime::PersistentScene(), &Runtime::ActiveScene()}) {
    const auto roots = scene->GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  }
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->PathEndsWith(path)) return o;
    for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->Child(i));
  }
  return nullptr;
}

}  // namespace engine::testkit
