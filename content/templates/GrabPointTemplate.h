#pragma once

namespace content {

// The course's grab points, placed from the course file: a bright ring, the pulsing target marker
// and the ring of tail that coils around it while the hook holds it. The thorny one is red with
// spikes. The root, at the ring's centre, carries the grab point's body, trigger and Grabbable.
inline constexpr const char* kGrabPointTemplate = "Course/GrabPoint";
inline constexpr const char* kThornyGrabPointTemplate = "Course/ThornyGrabPoint";

void RegisterGrabPointTemplates();

}  // namespace content
