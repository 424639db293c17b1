#pragma once
#include "sdk/IPerformance.h"

namespace sdk {

// Performance annotation on the desktop: starts successfully and does nothing.
class LocalPerformance final : public IPerformance {
 public:
  int Start() override;
  void SetUploadLogHandler(engine::Action handler) override;

 private:
  engine::Action handler_;
};

}  // namespace sdk
