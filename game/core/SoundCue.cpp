/*
 * Gives those who raise cues and those who listen one shared event, kept until the engine's reset.
 */
#include "game/core/SoundCue.h"

#include "engine/core/ResetList.h"

namespace Varko::Audio {
namespace {

struct Cues {
  engine::Event<SoundCue, float> event;
};

}  // namespace

engine::Event<SoundCue, float>& SoundCues() { return engine::KeptUntilReset<Cues>().event; }

}  // namespace Varko::Audio
