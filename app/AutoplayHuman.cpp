#include "app/AutoplayHuman.h"

#include <cmath>

namespace app {

AutoplayHuman::AutoplayHuman(unsigned seed, AutoplayHumanSettings settings)
    : settings_(settings), random_(seed == 0 ? 1u : seed) {}

float AutoplayHuman::Unit() { return random_.Unit(); }

void AutoplayHuman::Decide(const engine::InputEvent& event, float now) {
  const float delay = settings_.reaction + settings_.jitter * (2.0f * Unit() - 1.0f);
  pending_.push_back({event, now + std::fmax(delay, 0.0f)});
}

std::vector<engine::InputEvent> AutoplayHuman::Due(float now) {
  std::vector<engine::InputEvent> due;
  // In order: a later decision waits for the one before it, however quick its own reaction.
  while (!pending_.empty() && pending_.front().at <= now) {
    due.push_back(pending_.front().event);
    pending_.pop_front();
  }
  acted_ = !due.empty();
  return due;
}

bool AutoplayHuman::Forget(bool held) {
  if (pending_.empty()) return held;
  // The game has not seen the first decision on its way: the finger is as it was before it.
  const bool down = pending_.front().event.kind != engine::InputEvent::Kind::PointerDown;
  pending_.clear();
  acted_ = false;
  return down;
}

AutoplayHuman::Point AutoplayHuman::Key(const engine::Vector3& at) {
  return {std::llround(static_cast<double>(at.z) * 1000.0), std::llround(static_cast<double>(at.y) * 1000.0)};
}

void AutoplayHuman::Perceive(SeenClimber& seen) {
  // A flight: off the wall, no shot out. Whether it is flown in haste is drawn as it begins.
  const bool flying = seen.dropped && seen.hook == SeenClimber::Hook::None && !seen.climbing && !seen.ended;
  if (flying && !flying_) hasty_ = Unit() < settings_.hasteChance;
  if (!flying) hasty_ = false;
  flying_ = flying;

  // Each time a thorny point comes into the tracker's reach it is read afresh, and misread
  // now and then; the reading holds while it stays in reach.
  std::set<Point> inReach;
  for (SeenGrabPoint& p : seen.grabPoints) {
    if (!p.thorny) continue;
    if (std::fabs(p.at.z - seen.position.z) > seen.trackerReach.x || std::fabs(p.at.y - seen.position.y) > seen.trackerReach.y) continue;
    const Point key = Key(p.at);
    inReach.insert(key);
    if (!inReach_.count(key)) {
      if (Unit() < settings_.misreadChance) {
        misread_.insert(key);
      } else {
        misread_.erase(key);
      }
    }
    if (misread_.count(key)) p.thorny = false;
  }
  for (auto it = misread_.begin(); it != misread_.end();) it = inReach.count(*it) ? std::next(it) : misread_.erase(it);
  inReach_ = std::move(inReach);
}

}  // namespace app
