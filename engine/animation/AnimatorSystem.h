#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Camera;
class Transform;

// Advances the enabled animators in frame step 6, in the order they were enabled.
//
// Far from the camera along the course an animator's poses go unsampled (Animator::Advance). One
// far away in a state that has no events and that no transition can leave while its parameters
// stay as they are falls asleep: it is left out of the passes and kept in a grid along the course,
// and the frame times it missed are kept. It wakes when the camera comes near it (looked at on the
// same advances as an awake one would be), or when anything asks it to change or for its time, and
// then catches up on the missed frames one by one, as the passes would have moved it. So a pass
// costs the same however long the course is, and play does not change.
class AnimatorSystem final : public EngineSystem {
 public:
  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  // A sleeping animator catches up and joins the passes again.
  void Wake(Animator& animator);
  // A transform was written: sleeping animators at or below it are filed where they are now. The
  // physics world, which takes the moved transforms, passes them on; without one the passes take
  // them.
  void Moved(const Transform& moved);

  // The animators the passes work on, and those asleep.
  size_t AwakeCount() const { return animators_.size(); }
  size_t SleepingCount() const { return sleeping_; }

 private:
  static bool Before(const Animator* a, const Animator* b);
  void WakeNear(const Camera* camera);
  void Sleep(Animator& animator);
  void File(Animator& animator);
  void Take(Animator& animator);
  void Unfile(Animator& animator);
  long CellOf(float z) const;
  void CatchUp(Animator& animator, int64_t lastPass);

  std::vector<Animator*> animators_;  // awake, in the order they were enabled
  std::vector<Animator*> walking_;    // the pass's copy, kept to spare an allocation a frame
  size_t walkingAt_ = 0;              // the one being advanced in a pass
  bool inPass_ = false;
  bool beforePass_ = false;  // waking those the camera has come near
  uint64_t nextOrder_ = 1;

  // Asleep, by cell along the course, each cell a list through the animators; cells_[0] stands for
  // cell `firstCell_`.
  std::vector<Animator*> cells_;
  long firstCell_ = 0;
  size_t sleeping_ = 0;
  std::vector<Animator*> waking_;
  std::vector<Animator*> movedScratch_;
  std::vector<Ref<Transform>> movedTransforms_;
  // The frame times of the passes since `logStart_`, while anything sleeps, in runs of passes with
  // the same times: a steady frame rate adds nothing.
  struct Run {
    uint32_t first;  // passes after logStart_
    float scaled, unscaled;
  };
  std::vector<Run> log_;
  uint64_t passes_ = 0;
  uint64_t logStart_ = 0;
};

}  // namespace engine
