#pragma once

namespace engine {

class UiPass;
struct ViewState;

// Queues the live particles of every active particle system as camera-facing round billboards
// (a particle's size is its diameter in world units).
void QueueParticles(const ViewState& view, UiPass& pass);

}  // namespace engine
