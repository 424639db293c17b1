/*
 * Start returns startResult as it stands at the call, and RaiseUploadLog runs the handler set
 * last, or nothing without one.
 */
#include "sdk/testing/ScriptedPerformance.h"

namespace sdk::testing {

int ScriptedPerformance::Start() {
  Record("Start");
  return startResult;
}

void ScriptedPerformance::SetUploadLogHandler(engine::Action handler) {
  Record("SetUploadLogHandler");
  handler_ = std::move(handler);
}

void ScriptedPerformance::RaiseUploadLog() const {
  if (handler_) handler_();
}

}  // namespace sdk::testing
