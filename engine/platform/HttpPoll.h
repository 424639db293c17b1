#pragma once

namespace engine::detail {

// Called by the engine in the completion phase, after the main-thread posts: completes requests
// whose time-out has passed.
void PollHttp();
// Abandons every request in flight (engine teardown); their results are dropped.
void ResetHttp();

}  // namespace engine::detail
