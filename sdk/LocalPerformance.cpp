/*
 * Reports 0 from a start and stores the latest upload-log handler.
 */
#include "sdk/LocalPerformance.h"

namespace sdk {

int LocalPerformance::Start() {
  return 0;
}

void LocalPerformance::SetUploadLogHandler(engine::Action handler) {
  handler_ = std::move(handler);
}

}  // namespace sdk
