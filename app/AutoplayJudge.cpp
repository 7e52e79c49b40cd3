#include "app/AutoplayJudge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace app {

namespace {

using engine::Vector3;

constexpr float kDeg = engine::Mathf::Deg2Rad;

// How far ahead the bot foresees, in physics steps.
constexpr int kFlightSteps = 110;  // a flight, for the best shot it offers
constexpr int kApproachSteps = 40; // a shot on its way
constexpr int kSwingSteps = 60;    // a held swing, for a better moment to let go
constexpr int kSwingEvery = 3;     // of which every third step is weighed
constexpr int kShotEvery = 2;      // and of a flight every second one

// Room kept from everything that hurts, besides the climber's own size.
constexpr float kHazardMargin = 0.6f;
constexpr float kStreetMargin = 1.0f;

// The shot a player likes: the rope about this long, meeting the climber this far behind the
// grab point's vertical (0 straight below, 90 level with it).
constexpr float kIdealRope = 8.0f;
constexpr float kIdealAngle = 50.0f;
constexpr float kShortestRope = 2.5f;
// Later is worth a little less: the future is less sure.
constexpr float kDiscountPerStep = 0.0015f;
// Within this of the best moment is good enough to act now.
constexpr float kGoodEnough = 0.02f;
// A shot at a grab point further on is worth this much more: it spares a swing.
constexpr float kSkipBonus = 0.1f;
// A swing this far (in rope lengths) above its grab point is going over the top.
constexpr float kOverTheTop = 0.3f;
// Near enough the finisher's foot to be on its first floor.
constexpr float kAtTheFoot = 1.5f;

float Travel(const Vector3& velocity) { return velocity.z >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

AutoplayJudge::AutoplayJudge(const SeenClimber& seen) : AutoplayJudge(seen, own_) {}

AutoplayJudge::AutoplayJudge(const SeenClimber& seen, Room& room)
    : seen_(seen), points_(room.points), harms_(room.harms), flight_(room.flight) {
  points_.clear();
  harms_.clear();
  const float from = seen.position.z - kBehind, to = seen.position.z + kAhead;
  for (const SeenGrabPoint& p : seen.grabPoints) {
    if (p.at.z > from && p.at.z < to) points_.push_back(p);
  }
  // Death zones and hazards alike, each widened by the room the climber keeps from it.
  auto keep = [&](const SeenBox& b, float margin) {
    if (b.maxZ < from || b.minZ > to) return;
    const float m = seen.radius + margin;
    harms_.push_back({b.minZ - m, b.minY - m, b.maxZ + m, b.maxY + m});
  };
  for (const SeenBox& b : seen.deathZones) keep(b, kStreetMargin);
  for (const SeenBox& b : seen.hazards) keep(b, kHazardMargin);
}

AutoplayJudge::Motion AutoplayJudge::Fly(Motion m) const {
  m.velocity = Vector3::ClampMagnitude(m.velocity, seen_.speedLimit);
  m.velocity += seen_.gravity * seen_.step;
  m.position += m.velocity * seen_.step;
  return m;
}

AutoplayJudge::Motion AutoplayJudge::Swing(Motion m, Vector3 anchor, float length) const {
  m.velocity += m.velocity.Normalized() * seen_.velocityBoost;
  m.velocity = Vector3::ClampMagnitude(m.velocity, seen_.speedLimit);
  const Vector3 out = (m.position - anchor).Normalized();
  m.position = anchor + out * length;
  m.velocity += seen_.gravity * seen_.step;
  // A taut rope takes away what would carry the climber further out.
  const float away = Vector3::Dot(m.velocity, out);
  if (away > 0.0f) m.velocity -= out * away;
  m.position += m.velocity * seen_.step;
  return m;
}

bool AutoplayJudge::Harmful(Vector3 p) const {
  for (const SeenBox& box : harms_) {
    if (box.Contains(p.z, p.y, 0.0f)) return true;
  }
  return false;
}

std::optional<SeenGrabPoint> AutoplayJudge::TargetFrom(const Motion& m) const {
  const float travel = Travel(m.velocity);
  std::optional<SeenGrabPoint> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const SeenGrabPoint& point : points_) {
    const float dz = point.at.z - m.position.z, dy = point.at.y - m.position.y;
    if (dz * travel <= 0.0f) continue;
    if (std::fabs(dz) > seen_.trackerReach.x || std::fabs(dy) > seen_.trackerReach.y) continue;
    const float d = Vector3::Distance(point.at, m.position);
    // Of two equally near, the tracker keeps the first it met; the bot cannot tell, and ties
    // are rare in a designed course.
    if (d < bestDistance) {
      bestDistance = d;
      best = point;
    }
  }
  return best;
}

bool AutoplayJudge::ArcIsClear(Vector3 anchor, float length, float fromAngle, float toAngle, float travel) const {
  // Angles from straight below the anchor, positive on the side the climber comes from.
  constexpr float kEvery = 6.0f;
  const float step = fromAngle > toAngle ? -kEvery : kEvery;
  for (float a = fromAngle;; a += step) {
    const bool last = step < 0.0f ? a <= toAngle : a >= toAngle;
    const float angle = last ? toAngle : a;
    const Vector3 p{anchor.x, anchor.y - std::cos(angle * kDeg) * length,
                    anchor.z - travel * std::sin(angle * kDeg) * length};
    if (Harmful(p)) return false;
    if (last) return true;
  }
}

void AutoplayJudge::Plot(Motion m, int steps, Flight& flight) const {
  flight.at.clear();
  flight.harmed = false;
  for (int k = 0;; ++k) {
    flight.at.push_back(m);
    // Nothing after a harm is looked at: a flight or a shot's approach stops there.
    if (Harmful(m.position)) {
      flight.harmed = true;
      return;
    }
    if (k == steps) return;
    m = Fly(m);
  }
}

float AutoplayJudge::ShotValue(const Motion& m, const std::optional<SeenGrabPoint>& target) const {
  if (!target || target->thorny) return 0.0f;
  Plot(m, kApproachSteps, flight_);
  return ShotValue(flight_, 0, target);
}

float AutoplayJudge::ShotValue(const Flight& flight, size_t step, const std::optional<SeenGrabPoint>& target) const {
  if (!target || target->thorny) return 0.0f;
  const Motion& m = flight.at[step];
  const float travel = Travel(m.velocity);
  // The hook flies while the climber flies on; it holds once near enough.
  Motion climber = m;
  Vector3 hook = m.position;
  bool held = false;
  for (size_t i = step + 1; i <= step + kApproachSteps && !held; ++i) {
    climber = flight.at[i];
    if (flight.HarmedAt(i)) return 0.0f;
    hook += (target->at - hook).Normalized() * seen_.hookSpeed;
    held = Vector3::Distance(target->at, hook) <= seen_.catchDistance;
  }
  if (!held) return 0.0f;
  const Vector3 rope = climber.position - target->at;
  const float length = std::min(rope.Magnitude(), seen_.hookMax);
  if (length < kShortestRope) return 0.0f;
  // Behind the grab point and below it is a swing forward; level with it or past it is not.
  const float angle = std::atan2(-travel * rope.z, -rope.y) / kDeg;
  if (angle < 8.0f || angle > 95.0f) return 0.0f;
  // The swing goes down through the bottom and up the far side, about as high as it came from.
  if (!ArcIsClear(target->at, length, angle, -std::min(angle + 15.0f, 80.0f), travel)) return 0.0f;
  const float byAngle = 1.0f - std::fabs(angle - kIdealAngle) / 60.0f;
  const float byRope = 1.0f - std::fabs(length - kIdealRope) / 12.0f;
  return std::clamp(0.6f * byAngle + 0.4f * byRope, 0.05f, 1.0f);
}

AutoplayJudge::Chance AutoplayJudge::BestShotAhead(Motion m, float beyond, int steps, float travel) const {
  Plot(m, steps + kApproachSteps, flight_);
  const Beyond which[] = {{beyond, travel}};
  Chance best[1];
  BestShotsAhead(flight_, steps, which, best);
  return best[0];
}

void AutoplayJudge::BestShotsAhead(const Flight& flight, int steps, std::span<const Beyond> beyond,
                                   std::span<Chance> best) const {
  for (Chance& b : best) b = {};
  for (int k = 0; k <= steps; ++k) {
    const auto at = static_cast<size_t>(k);
    if (flight.HarmedAt(at)) break;
    if (k % kShotEvery != 0) continue;
    const std::optional<SeenGrabPoint> target = TargetFrom(flight.at[at]);
    if (!target) continue;
    // Worked out once, for the first that wants it.
    std::optional<float> value;
    for (size_t i = 0; i < beyond.size(); ++i) {
      if (!(target->at.z * beyond[i].travel > beyond[i].beyond)) continue;
      if (!value) value = ShotValue(flight, at, target) * (1.0f - kDiscountPerStep * static_cast<float>(k));
      if (*value > best[i].value) best[i] = {*value, k};
    }
  }
}

float AutoplayJudge::ReachesFinisher(Motion m) const {
  if (!seen_.finisher) return 0.0f;
  for (int k = 0; k < kFlightSteps; ++k) {
    if (Harmful(m.position)) return 0.0f;
    if (seen_.finisher->Contains(m.position.z, m.position.y, 0.0f)) {
      // Taken over: carried towards the finisher's foot while the flight goes on.
      for (int j = 0; j < kFlightSteps; ++j) {
        if (Vector3::Distance(m.position, seen_.finisherFoot) < kAtTheFoot) return 1.0f - kDiscountPerStep * static_cast<float>(k);
        m.position += (seen_.finisherFoot - m.position).Normalized() * seen_.finisherPull;
        m = Fly(m);
        if (Harmful(m.position)) return 0.0f;
      }
      return 0.0f;
    }
    m = Fly(m);
  }
  return 0.0f;
}

float AutoplayJudge::ReleaseValue(const Motion& m, Vector3 anchor) const {
  // Only a flight on towards the finisher is worth letting go for; swinging back, the swing
  // turns again.
  const float forward = Forward();
  if (Travel(m.velocity) != forward) return 0.0f;
  const bool more = std::any_of(points_.begin(), points_.end(),
                                [&](const SeenGrabPoint& p) { return (p.at.z - anchor.z) * forward > 0.5f; });
  // Past the last grab point: fly to the finisher, the sooner the better.
  if (!more) return ReachesFinisher(m);
  return BestShotAhead(m, anchor.z * forward + 0.5f, kFlightSteps, forward).value;
}

float AutoplayJudge::Forward() const {
  return seen_.finisher && seen_.finisher->maxZ < seen_.position.z ? -1.0f : 1.0f;
}

bool AutoplayJudge::ShouldFire(bool hasty) const {
  const Motion now{seen_.position, seen_.velocity};
  // The marker shows the tracker's choice once the first shot has been let go.
  const auto marked = std::find_if(points_.begin(), points_.end(), [](const SeenGrabPoint& p) { return p.marked; });
  const std::optional<SeenGrabPoint> target = marked != points_.end() ? std::optional(*marked) : TargetFrom(now);
  const float value = ShotValue(now, target);
  if (!target || value <= 0.0f) return false;
  // Flying on to the finisher needs no more shots.
  if (ReachesFinisher(now) > 0.0f) return false;
  if (hasty) return true;
  // A shot later in this flight may be better, and one at a grab point further on spares a swing.
  const float travel = Travel(now.velocity);
  const float beyond = target->at.z * travel + 0.5f;
  // Both over the one flight from the next step.
  Plot(Fly(now), kFlightSteps + kApproachSteps, flight_);
  const Beyond which[] = {{-std::numeric_limits<float>::max(), 1.0f}, {beyond, travel}};
  Chance best[2];
  BestShotsAhead(flight_, kFlightSteps, which, best);
  const float later = best[0].value, further = best[1].value;
  return value >= later - kGoodEnough && value >= further + kSkipBonus;
}

bool AutoplayJudge::ShouldRelease() const {
  const Vector3 anchor = seen_.hookTarget;
  Motion m{seen_.position, seen_.velocity};
  const float now = ReleaseValue(m, anchor);
  if (now <= 0.0f) return false;
  float length = seen_.ropeLength;
  for (int j = 1; j <= kSwingSteps; ++j) {
    length = seen_.Rope().Reeled(length);
    m = Swing(m, anchor, length);
    // Over the top the swing would loop: no moment there to wait for.
    if (Harmful(m.position) || m.position.y > anchor.y + kOverTheTop * length) break;
    if (j % kSwingEvery != 0) continue;
    const float later = ReleaseValue(m, anchor) * (1.0f - kDiscountPerStep * static_cast<float>(j));
    if (later > now + kGoodEnough) return false;
  }
  return true;
}

}  // namespace app
