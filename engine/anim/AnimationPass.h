#pragma once

namespace engine::detail {

// The animation phase of the frame, called by the engine: animators, legacy animations, particle
// systems and audio sources advance, in that order, each kind in creation order.
void TickAnimation();

}  // namespace engine::detail
