#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderWorld::Add(MeshRenderer& r) {
  if (r.registryIndex_ >= 0) return;
  r.registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
}

void RenderWorld::Remove(MeshRenderer& r) {
  if (r.registryIndex_ < 0) return;
  const size_t i = static_cast<size_t>(r.registryIndex_);
  renderers_[i] = renderers_.back();
  renderers_[i]->registryIndex_ = static_cast<int>(i);
  renderers_.pop_back();
  r.registryIndex_ = -1;
}

void RenderWorld::Add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}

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
  boundsKnown_ = false;
}

namespace {

// Bit for bit, so a kept box is always the one these very numbers give.
bool SamePose(const WorldPose& a, const WorldPose& b) {
  static_assert(std::is_trivially_copyable_v<WorldPose> && sizeof(WorldPose) == 10 * sizeof(float));
  return std::memcmp(&a, &b, sizeof(WorldPose)) == 0;
}

}  // namespace

Bounds MeshRenderer::WorldBounds(const Pose& pose) const {
  if (boundsKnown_ && SamePose(pose, boundsPose_)) return bounds_;
  boundsPose_ = pose;
  boundsKnown_ = true;
  if (!mesh_) return bounds_ = {pose.position, {}};
  const Bounds& local = localBounds_;
  const Vector3 e = Vector3::Scale(local.extents, pose.scale);
  // Half size of the rotated box, axis by axis.
  const Quaternion& q = pose.rotation;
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
