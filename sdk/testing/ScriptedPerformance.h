/*
 * Stands in for the performance service: the test picks what Start returns and decides when the
 * upload-log handler runs.
 */
#pragma once
#include "sdk/IPerformance.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

class ScriptedPerformance final : public IPerformance, public ScriptedBackend {
 public:
  int Start() override;
  void SetUploadLogHandler(engine::Action handler) override;
  void RaiseUploadLog() const;

  int startResult = 0;

 private:
  engine::Action handler_;
};

}  // namespace sdk::testing
