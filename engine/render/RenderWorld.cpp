/*
 * Keeps the enabled renderers and lights in lists and narrows the renderers to those that may be
 * in view. From the first NearView on, each is also filed by its z range in the grid; a search
 * refiles what moved, turns the x and y reach of the filed boxes into a stretch of z and maps the
 * ids found back to renderers. RenderSettings reads and writes the settings held by the same
 * world.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Interpolation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewState.h"

namespace engine {

// Adding a registered renderer again does nothing. registryIndex_ may change when Remove fills a
// gap, while gridId_ stays put until the renderer is removed, so it can serve as the grid's key.
void RenderWorld::Add(MeshRenderer& r) {
  if (r.registryIndex_ >= 0) return;
  r.registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
  if (freeSlots_.empty()) {
    r.gridId_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back(&r);
  } else {
    r.gridId_ = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[r.gridId_] = &r;
  }
  if (indexing_) {
    r.transform().AddWatch(MoveList::Drawing);
    File(r);
  }
}

// The last renderer takes the freed place: removing index 1 of 4 moves index 3 to 1.
void RenderWorld::Remove(MeshRenderer& r) {
  if (r.registryIndex_ < 0) return;
  const size_t i = static_cast<size_t>(r.registryIndex_);
  renderers_[i] = renderers_.back();
  renderers_[i]->registryIndex_ = static_cast<int>(i);
  renderers_.pop_back();
  // Must follow the swap, which writes an index into r itself when r is the last one.
  r.registryIndex_ = -1;
  if (indexing_) {
    r.transform().RemoveWatch(MoveList::Drawing);
    grid_.Remove(r.gridId_);
  }
  slots_[r.gridId_] = nullptr;
  freeSlots_.push_back(r.gridId_);
  if (renderers_.empty()) ResetReach();
}

void RenderWorld::BoundsChanged(MeshRenderer& r) {
  if (indexing_ && r.registryIndex_ >= 0) File(r);
}

// Inverted, so the first box filed by place sets both ends, and minX_ <= maxX_ stays false until
// then.
void RenderWorld::ResetReach() {
  minX_ = minY_ = std::numeric_limits<float>::infinity();
  maxX_ = maxY_ = -std::numeric_limits<float>::infinity();
}

void RenderWorld::File(MeshRenderer& r) {
  if (Interpolation::OnInterpolatedChain(r.transform())) return grid_.PlaceEverywhere(r.gridId_);
  const Bounds b = r.WorldBounds();
  const float x0 = b.center.x - b.extents.x, x1 = b.center.x + b.extents.x;
  const float y0 = b.center.y - b.extents.y, y1 = b.center.y + b.extents.y;
  // An infinite or NaN edge would spoil the shared reach, so such a box is kept out of it.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
    return grid_.PlaceEverywhere(r.gridId_);
  }
  minX_ = std::min(minX_, x0);
  maxX_ = std::max(maxX_, x1);
  minY_ = std::min(minY_, y0);
  maxY_ = std::max(maxY_, y1);
  grid_.Place(r.gridId_, b.center.z - b.extents.z, b.center.z + b.extents.z);
}

void RenderWorld::FileMoved(Transform& t) {
  for (const auto& c : t.gameObject().Components()) {
    auto* r = CachedCast<MeshRenderer>(c.get());
    if (r && r->registryIndex_ >= 0) File(*r);
  }
  // Children move with their parent; branches without a watched transform are skipped.
  for (int i = 0; i < t.ChildCount(); ++i) {
    Transform& child = *t.GetChild(i);
    if (child.HasWatchedInSubtree(MoveList::Drawing)) FileMoved(child);
  }
}

const std::vector<MeshRenderer*>& RenderWorld::NearView(const ViewState& view) {
  if (!indexing_) {
    indexing_ = true;
    // Catches up on renderers added before the first search, which were neither watched nor filed.
    for (MeshRenderer* r : renderers_) {
      r->transform().AddWatch(MoveList::Drawing);
      File(*r);
    }
  }
  Transform::TakeMoved(moved_, MoveList::Drawing);
  for (const Ref<Transform>& t : moved_) {
    if (t && t->HasWatchedInSubtree(MoveList::Drawing)) FileMoved(*t);
  }
  found_.clear();
  if (minX_ <= maxX_) {
    const ViewState::Stretch z = view.ZStretchWithin({minX_, maxX_}, {minY_, maxY_});
    grid_.Find(z.from, z.to, found_);
  } else {
    grid_.Find(1.0f, 0.0f, found_);  // nothing filed by place: only those found everywhere
  }
  near_.clear();
  for (uint32_t id : found_) near_.push_back(slots_[id]);
  // Ids come in the grid's order, so the order of Renderers() is restored here.
  std::sort(near_.begin(), near_.end(),
            [](const MeshRenderer* a, const MeshRenderer* b) { return a->registryIndex_ < b->registryIndex_; });
  return near_;
}

void RenderWorld::Add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}

// Keeps the order of the rest, on which Sun's choice of the first active light depends.
void RenderWorld::Remove(Light& l) { std::erase(lights_, &l); }

Light* RenderWorld::Sun() const {
  for (Light* l : lights_) {
    if (l->IsActiveAndEnabled()) return l;
  }
  return nullptr;
}

// ---- components ------------------------------------------------------------------------------

void MeshRenderer::OnEnable() { Runtime::GetSystem<RenderWorld>().Add(*this); }
void MeshRenderer::OnDisable() {
  if (auto* world = Runtime::TryGetSystem<RenderWorld>()) world->Remove(*this);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  localBounds_ = mesh_ ? mesh_->GetBounds() : Bounds{};
  // The kept box is matched by pose alone, so without this an unmoved renderer would go on
  // returning the old mesh's box. It has to come before BoundsChanged, which reads the bounds to
  // file them.
  boundsKnown_ = false;
  if (registryIndex_ >= 0) {
    if (auto* world = Runtime::TryGetSystem<RenderWorld>()) world->BoundsChanged(*this);
  }
}

namespace {

// Bit for bit, so a kept box is always the one these very numbers give.
bool SamePose(const WorldPose& a, const WorldPose& b) {
  // Comparing raw bytes is sound only without padding: position 3, rotation 4 and scale 3 make 10
  // floats.
  static_assert(std::is_trivially_copyable_v<WorldPose> && sizeof(WorldPose) == 10 * sizeof(float));
  return std::memcmp(&a, &b, sizeof(WorldPose)) == 0;
}

}  // namespace

// Remembers one pose and its box, so asking by turns for two different poses works the box out
// each time.
Bounds MeshRenderer::WorldBounds(const Pose& pose) const {
  if (boundsKnown_ && SamePose(pose, boundsPose_)) return bounds_;
  boundsPose_ = pose;
  boundsKnown_ = true;
  if (!mesh_) return bounds_ = {pose.position, {}};
  const Bounds& local = localBounds_;
  const Vector3 e = Vector3::Scale(local.extents, pose.scale);
  // Half size of the rotated box, axis by axis.
  const Quaternion& q = pose.rotation;
  // Each scaled half axis is rotated, and the absolute parts are summed per world axis, which also
  // copes with negative scale. Half sizes (2, 1, 1) turned 90 degrees about z give ax = (0, 2, 0)
  // and ay = (-1, 0, 0), so half = (1, 2, 1).
  const Vector3 ax = q * Vector3{e.x, 0, 0}, ay = q * Vector3{0, e.y, 0}, az = q * Vector3{0, 0, e.z};
  const Vector3 half{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                     std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return bounds_ = {pose.position + q * Vector3::Scale(pose.scale, local.center), half};
}

void Light::OnEnable() { Runtime::GetSystem<RenderWorld>().Add(*this); }
void Light::OnDisable() {
  if (auto* world = Runtime::TryGetSystem<RenderWorld>()) world->Remove(*this);
}

// ---- settings --------------------------------------------------------------------------------

namespace {
// A reference into the world, so a setter's change is there for the next draw to read.
RenderWorld::Settings& S() { return Runtime::GetSystem<RenderWorld>().GetSettings(); }
}  // namespace

Color RenderSettings::AmbientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
bool RenderSettings::Fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::FogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::FogStartDistance() { return S().fogStart; }
float RenderSettings::FogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
  S().fogStart = start;
  S().fogEnd = end;
}
Color RenderSettings::SkyTop() { return S().skyTop; }
Color RenderSettings::SkyHorizon() { return S().skyHorizon; }
Color RenderSettings::SkyBottom() { return S().skyBottom; }
void RenderSettings::SetSkyGradient(Color top, Color horizon, Color bottom) {
  S().skyTop = top;
  S().skyHorizon = horizon;
  S().skyBottom = bottom;
}

}  // namespace engine
