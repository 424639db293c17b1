#include "engine/rx/RxTimers.h"

namespace engine::rx::detail {

void TickTimers() {}
void ResetTimers() {}

}  // namespace engine::rx::detail
