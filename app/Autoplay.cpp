#include "app/Autoplay.h"

#include <cmath>
#include <cstring>

#include "app/AutoplayEyes.h"
#include "app/AutoplayJudge.h"
#include "engine/core/Screen.h"

namespace app {

namespace {

// A person takes this long, and up to the spread longer, to press a window's button.
constexpr float kReaction = 0.35f;
constexpr float kReactionSpread = 0.4f;
// A hit grants this much invulnerability; more than that is the end of a run, not a hit.
constexpr float kHitInvulnerability = 2.0f;
// The tutorial's tips that ask the finger to stay down begin so.
constexpr const char* kHoldTip = "HOLD TO";
// A pressed button still there after this long (its press lost) is pressed again.
constexpr float kPressAgain = 4.0f;
// A tap that did not start the level is tried again after this long.
constexpr float kTapAgain = 0.25f;
// How far below a trap's reach the climber waits, and how soon after its arm has gone in it
// sets off past it (it stays in about a second and a half).
constexpr float kTrapLookout = 0.6f;
constexpr float kTrapFresh = 0.2f;
// The trajectory hash sees positions to about a millimetre.
constexpr double kTraceResolution = 1024.0;

}  // namespace

Autoplay::Autoplay(unsigned seed, std::optional<AutoplayHumanSettings> human) : random_(seed == 0 ? 1u : seed) {
  if (human) human_.emplace(seed, *human);
}

void Autoplay::Poll(float unscaledTime, std::vector<engine::InputEvent>& out) {
  if (human_) {
    for (const engine::InputEvent& e : human_->Due(unscaledTime)) out.push_back(e);
  }
  if (tapping_) {
    Release(out);
    tapping_ = false;
    return;
  }
  eyes_.Look(sight_);
  AutoplaySight& sight = sight_;
  if (human_ && sight.climber) human_->Perceive(*sight.climber);
  Keep(sight, unscaledTime);
  if (human_ && (!sight.buttons.empty() || !sight.climber)) held_ = human_->Forget(held_);
  if (!sight.buttons.empty()) {
    if (held_) Release(out);
    Answer(sight.buttons.front(), unscaledTime, out);
    return;
  }
  if (const auto shop = shopper_.Next(sight); shop && !held_) {
    if (!shop->path.empty()) Answer(*shop, unscaledTime, out);
    return;
  }
  if (sight.wardrobeUp) return;
  button_.clear();
  if (!sight.climber) {
    if (held_) Release(out);
    return;
  }
  Trace(*sight.climber);
  // On the wall the traps' arms are watched every frame, also while a human's decision is on its way.
  if (sight.climber->climbing) WatchTraps(*sight.climber, unscaledTime);
  if (!human_) return Play(*sight.climber, sight.tip, unscaledTime, out);
  // A person acts on a decision a reaction later, and decides nothing new meanwhile.
  if (human_->Deciding()) return;
  std::vector<engine::InputEvent> decided;
  Play(*sight.climber, sight.tip, unscaledTime, decided);
  for (const engine::InputEvent& e : decided) human_->Decide(e, unscaledTime);
}

void Autoplay::Answer(const SeenButton& button, float now, std::vector<engine::InputEvent>& out) {
  if (button.path != button_) {
    button_ = button.path;
    pressed_ = false;
    buttonSince_ = now;
    reaction_ = kReaction + kReactionSpread * std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
    return;
  }
  if (now - buttonSince_ < (pressed_ ? kPressAgain : reaction_)) return;
  // A tap at the button's centre, then a wait for its window to go: one press is an answer, and
  // each press sounds. Only a button still there long after is tapped again.
  Press(button.at, out);
  tapping_ = true;
  pressed_ = true;
  buttonSince_ = now;
}

void Autoplay::Play(const SeenClimber& climber, const std::string& tip, float now, std::vector<engine::InputEvent>& out) {
  const engine::Vector2 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
  // A tip that asks for a hold gets one (the world waits, all but frozen, for it).
  if (tip.rfind(kHoldTip, 0) == 0 && !held_ && !climber.climbing && climber.hook == SeenClimber::Hook::None) {
    Press(centre, out);
    return;
  }
  if (climber.hook != SeenClimber::Hook::Held) holding_ = false;
  if (climber.ended) {
    if (held_) Release(out);
    return;
  }
  if (climber.climbing) {
    // Hold to climb; a knock-down ends the hold, and the climb goes on with a new press.
    const bool on = !climber.knockedDown && ClimbOn(climber, now);
    if (on && !held_) Press(centre, out);
    if (!on && held_) Release(out);
    return;
  }
  const AutoplayJudge judge(climber, judgeRoom_);
  switch (climber.hook) {
    case SeenClimber::Hook::None:
      // A press that fired nothing (the first tap, a tip, a hit that broke the grip) is let go.
      // A climber still hanging there waits for the level to open: tap again after a moment.
      if (held_) {
        Release(out);
        if (!climber.dropped) nextTap_ = now + kTapAgain;
      } else if (climber.dropped ? judge.ShouldFire(human_ && human_->Hasty()) : now >= nextTap_) {
        Press(centre, out);
      }
      break;
    case SeenClimber::Hook::Flying: break;
    case SeenClimber::Hook::Held: {
      const float along = climber.position.z * judge.Forward();
      if (!holding_) stall_.Hold(now, along);
      holding_ = true;
      // Going nowhere on this rope: let go whatever the judge foresees.
      if (held_ && (judge.ShouldRelease() || stall_.Stalled(now, along))) Release(out);
      break;
    }
  }
}

void Autoplay::WatchTraps(const SeenClimber& climber, float now) {
  for (const SeenTrap& trap : climber.traps) {
    const bool wasOut = trapOut_.count(trap.id) ? trapOut_[trap.id] : false;
    if (wasOut && !trap.out) trapIn_[trap.id] = now;
    trapOut_[trap.id] = trap.out;
  }
}

bool Autoplay::ClimbOn(const SeenClimber& climber, float now) {
  const float top = climber.position.y + climber.radius, bottom = climber.position.y - climber.radius;
  const float z = climber.position.z;
  auto across = [&](const SeenBox& b) { return z + climber.radius > b.minZ && z - climber.radius < b.maxZ; };
  // Inside a trap's reach the quickest way out is up.
  for (const SeenTrap& trap : climber.traps) {
    if (across(trap.reach) && top > trap.reach.minY && bottom < trap.reach.maxY) return true;
  }
  // Just below one: wait for its arm to go in, then climb past it before it comes out again.
  for (const SeenTrap& trap : climber.traps) {
    const float gap = trap.reach.minY - top;
    if (!across(trap.reach) || gap < 0.0f || gap > kTrapLookout) continue;
    const auto in = trapIn_.find(trap.id);
    if (trap.out || in == trapIn_.end() || now - in->second > kTrapFresh) return false;
  }
  return true;
}

void Autoplay::Press(engine::Vector2 at, std::vector<engine::InputEvent>& out) {
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::PointerDown;
  e.position = at;
  out.push_back(e);
  pointer_ = at;
  held_ = true;
}

void Autoplay::Release(std::vector<engine::InputEvent>& out) {
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::PointerUp;
  e.position = pointer_;
  out.push_back(e);
  held_ = false;
}

void Autoplay::Keep(const AutoplaySight& sight, float now) {
  if (sight.climber && !level_ && sight.climber->id != climber_) {
    level_ = AutoplayLevel{};
    level_->scene = sight.scene;
    climber_ = sight.climber->id;
    // Object ids are new in every scene: what was seen of the last one's traps is of no use.
    trapOut_.clear();
    trapIn_.clear();
    levelStart_ = now;
    lastInvulnerability_ = sight.climber->invulnerability;
  }
  if (!level_) return;
  if (sight.climber && sight.climber->id == climber_) {
    const SeenClimber& c = *sight.climber;
    if (c.invulnerability > lastInvulnerability_ && c.invulnerability <= kHitInvulnerability + 1e-3f) {
      ++level_->hits;
      if (c.climbing) ++level_->climbHits;
    }
    if (c.climbing && level_->finisherSeconds < 0.0f) level_->finisherSeconds = now - levelStart_;
    lastInvulnerability_ = c.invulnerability;
    level_->coins = c.coins;
    level_->floor = c.floorReached;
    level_->floors = c.floorCount;
    level_->multiplier = c.multiplier;
  }
  for (const SeenButton& button : sight.buttons) {
    if (button.path != kClaimAnswer && button.path != kRetryAnswer) continue;
    level_->won = button.path == kClaimAnswer;
    level_->seconds = now - levelStart_;
    levels_.push_back(*level_);
    level_.reset();
    return;
  }
}

void Autoplay::Trace(const SeenClimber& climber) {
  // FNV-1a over the climber's place, a frame at a time.
  for (const float v : {climber.position.y, climber.position.z}) {
    const int64_t q = std::llround(static_cast<double>(v) * kTraceResolution);
    unsigned char bytes[sizeof q];
    std::memcpy(bytes, &q, sizeof q);
    for (unsigned char b : bytes) {
      hash_ ^= b;
      hash_ *= 1099511628211ull;
    }
  }
}

}  // namespace app
