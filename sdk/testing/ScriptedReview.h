#pragma once
#include "sdk/IReview.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// The review with scripted success of the request and of the launch (both succeed by default).
class ScriptedReview final : public IReview, public ScriptedBackend {
 public:
  void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) override;
  void LaunchReviewFlow(ReviewInfo info, std::function<void(bool ok)> done) override;

  Script<bool> requests{true}, launches{true};

 private:
  int nextId_ = 1;
};

}  // namespace sdk::testing
