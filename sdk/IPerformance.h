#pragma once
#include "engine/core/Event.h"

namespace sdk {

// The performance-annotation client.
class IPerformance {
 public:
  virtual ~IPerformance() = default;
  virtual int Start() = 0;  // a result code, 0 = success
  virtual void SetUploadLogHandler(engine::Action handler) = 0;
};

}  // namespace sdk
