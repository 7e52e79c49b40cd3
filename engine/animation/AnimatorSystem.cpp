#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Along the course from the camera, beyond which an animator's poses go unsampled (see
// Animator::Advance); looked at again every few advances, so with the camera's top speed what is
// nearer than the view's half-width plus a wide margin always samples.
constexpr float kFarAlongCourse = 60.0f;
constexpr int kAdvancesBetweenChecks = 10;
constexpr float kCell = 16.0f;

bool FarFrom(const Animator& a, const Camera* camera) {
  // UI poses are in canvas units, not the course's; they are never far.
  if (!camera || CachedCast<const RectTransform>(&a.transform())) return false;
  return std::fabs(a.transform().Position().z - camera->transform().Position().z) > kFarAlongCourse;
}

}  // namespace

bool AnimatorSystem::Before(const Animator* a, const Animator* b) { return a->order_ < b->order_; }

void AnimatorSystem::Add(Animator& animator) {
  if (animator.asleep_ || std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
  animator.order_ = nextOrder_++;
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator.asleep_) Unfile(animator);
  std::erase(animators_, &animator);
}

long AnimatorSystem::CellOf(float z) const {
  constexpr float kFar = 1e9f;
  return static_cast<long>(std::floor(std::clamp(std::isnan(z) ? 0.0f : z, -kFar, kFar) / kCell));
}

void AnimatorSystem::Sleep(Animator& a) {
  a.asleep_ = true;
  a.asleepFrom_ = passes_ - 1;  // this pass is the first it misses
  // Watched, so that a write to it or above it tells where it has gone.
  a.transform().AddWatch();
  File(a);
  ++sleeping_;
  std::erase(animators_, &a);
}

void AnimatorSystem::File(Animator& a) {
  a.asleepZ_ = a.transform().Position().z;
  a.cell_ = CellOf(a.asleepZ_);
  if (cells_.empty()) firstCell_ = a.cell_;
  if (a.cell_ < firstCell_) {
    const auto more = static_cast<size_t>(firstCell_ - a.cell_);
    cells_.resize(cells_.size() + more);
    std::rotate(cells_.begin(), cells_.end() - static_cast<long>(more), cells_.end());
    firstCell_ = a.cell_;  // each sleeper keeps its cell's number; only the base moved
  }
  const auto index = static_cast<size_t>(a.cell_ - firstCell_);
  if (index >= cells_.size()) cells_.resize(index + 1);
  Animator*& head = cells_[index];
  a.cellPrev_ = nullptr;
  a.cellNext_ = head;
  if (head) head->cellPrev_ = &a;
  head = &a;
}

void AnimatorSystem::Take(Animator& a) {
  if (a.cellPrev_) a.cellPrev_->cellNext_ = a.cellNext_;
  else cells_[static_cast<size_t>(a.cell_ - firstCell_)] = a.cellNext_;
  if (a.cellNext_) a.cellNext_->cellPrev_ = a.cellPrev_;
  a.cellPrev_ = a.cellNext_ = nullptr;
}

void AnimatorSystem::Unfile(Animator& a) {
  Take(a);
  a.transform().RemoveWatch();
  a.asleep_ = false;
  --sleeping_;  // the log is let go at the next pass, which may put more to sleep
}

void AnimatorSystem::Moved(const Transform& moved) {
  if (sleeping_ == 0) return;
  movedScratch_.clear();
  // A sleeper watches its transform.
  moved.gameObject().CollectComponentsInWatchedChildren(movedScratch_);
  for (Animator* a : movedScratch_) {
    if (!a->asleep_) continue;
    Take(*a);
    File(*a);
  }
}

void AnimatorSystem::CatchUp(Animator& a, int64_t lastPass) {
  const bool unscaled = a.UpdateMode() == AnimatorUpdateMode::UnscaledTime;
  const auto from = static_cast<int64_t>(a.asleepFrom_);
  const auto start = static_cast<int64_t>(logStart_);
  if (from <= lastPass) {
    // The run the first missed pass lies in, then pass by pass through the runs.
    auto run = std::upper_bound(log_.begin(), log_.end(), static_cast<uint32_t>(from - start),
                                [](uint32_t pass, const Run& r) { return pass < r.first; }) - 1;
    for (int64_t p = from; p <= lastPass; ++p) {
      if (run + 1 != log_.end() && static_cast<int64_t>((run + 1)->first) <= p - start) ++run;
      a.AdvanceAsleep(unscaled ? run->unscaled : run->scaled);
    }
  }
  // The far check's countdown as those advances left it (it was looked at on the first); far it
  // still is.
  const int64_t missed = std::max<int64_t>(lastPass + 1 - from, 0);
  a.framesToFarCheck_ = missed == 0 ? kAdvancesBetweenChecks - 1
                                    : kAdvancesBetweenChecks - 1 - static_cast<int>((missed - 1) % kAdvancesBetweenChecks);
  a.far_ = true;
}

void AnimatorSystem::Wake(Animator& a) {
  if (!a.asleep_) return;
  // Between passes it has missed every pass since it fell asleep. Woken as a pass begins, it gets
  // that pass's advance in its turn; in a pass, one before the animator being advanced has missed
  // this pass's advance too, one after it gets it in its turn.
  const bool inPass = inPass_ && walkingAt_ < walking_.size();
  const bool passed = inPass && a.order_ < walking_[walkingAt_]->order_;
  const auto done = static_cast<int64_t>(passes_) - 1;
  const int64_t last = beforePass_ || (inPass && !passed) ? done - 1 : done;
  CatchUp(a, last);
  Unfile(a);
  animators_.insert(std::upper_bound(animators_.begin(), animators_.end(), &a, Before), &a);
  if (inPass && !passed) {
    walking_.insert(std::upper_bound(walking_.begin() + static_cast<long>(walkingAt_) + 1, walking_.end(), &a, Before), &a);
  }
}

void AnimatorSystem::WakeNear(const Camera* camera) {
  if (sleeping_ == 0) return;
  waking_.clear();
  auto look = [&](Animator* cell) {
    for (Animator* a = cell; a; a = a->cellNext_) {
      // On the advances an awake one is looked at, as it would be.
      if (camera && (passes_ - 1 - a->asleepFrom_) % kAdvancesBetweenChecks != 0) continue;
      if (!camera || !FarFrom(*a, camera)) waking_.push_back(a);
    }
  };
  if (!camera) {
    for (Animator* cell : cells_) look(cell);
  } else {
    const float z = camera->transform().Position().z;
    const long lo = std::max(CellOf(z - kFarAlongCourse) - 1, firstCell_);
    const long hi = std::min(CellOf(z + kFarAlongCourse) + 1, firstCell_ + static_cast<long>(cells_.size()) - 1);
    for (long c = lo; c <= hi; ++c) look(cells_[static_cast<size_t>(c - firstCell_)]);
  }
  // Woken in the order they were enabled, each to be advanced in this pass in its turn.
  std::sort(waking_.begin(), waking_.end(), Before);
  for (Animator* a : waking_) Wake(*a);
}

void AnimatorSystem::OnAnimate(float deltaTime, float unscaledDeltaTime) {
  const Camera* camera = Camera::Main();
  ++passes_;
  // The frame times are kept from the first pass that anything sleeps through.
  if (sleeping_ == 0) {
    log_.clear();
    logStart_ = passes_ - 1;
  }
  // Compared as bits: a run holds the very times its passes had.
  auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  if (log_.empty() || !same(log_.back().scaled, deltaTime) || !same(log_.back().unscaled, unscaledDeltaTime)) {
    log_.push_back({static_cast<uint32_t>(passes_ - 1 - logStart_), deltaTime, unscaledDeltaTime});
  }
  if (sleeping_ > 0 && !Runtime::TryGetSystem<PhysicsWorld>()) {
    Transform::TakeMoved(movedTransforms_);
    for (const Ref<Transform>& t : movedTransforms_) {
      if (t) Moved(*t);
    }
  }
  beforePass_ = true;
  WakeNear(camera);
  beforePass_ = false;
  // Events may enable, disable or destroy animators while this runs, so the pass walks a copy;
  // nothing is freed inside a frame, so a destroyed one is still there to be asked.
  walking_.assign(animators_.begin(), animators_.end());
  inPass_ = true;
  for (walkingAt_ = 0; walkingAt_ < walking_.size(); ++walkingAt_) {
    Animator* a = walking_[walkingAt_];
    if (!a->IsAlive() || !a->IsActiveAndEnabled()) continue;
    if (a->framesToFarCheck_-- <= 0) {
      a->framesToFarCheck_ = kAdvancesBetweenChecks - 1;
      a->far_ = FarFrom(*a, camera);
      if (camera && a->far_ && a->Settled()) {
        Sleep(*a);
        continue;
      }
    }
    a->Advance(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime, camera && a->far_);
  }
  inPass_ = false;
}

}  // namespace engine
