#pragma once
#include "sdk/IPerformance.h"

namespace sdk {

// Performance annotation on the desktop: starts successfully and does nothing.
class LocalPerformance final : public IPerformance {
 public:
  int Start() override;
  void SetUploadLogHandler(Action handler) override;

 private:
  Action handler_;
};

}  // namespace sdk
