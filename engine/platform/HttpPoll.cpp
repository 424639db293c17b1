/*
 * Defines the two HTTP hooks with empty bodies: calling them does nothing.
 */
#include "engine/platform/HttpPoll.h"

namespace engine::detail {

void PollHttp() {}
void ResetHttp() {}

}  // namespace engine::detail
