#pragma once
#include "sdk/Answer.h"
#include "sdk/IReview.h"

namespace sdk {

// The review on the desktop: requests and launches succeed; a launch only writes a line to the log.
class LocalReview final : public IReview {
 public:
  void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) override;
  void LaunchReviewFlow(ReviewInfo info, std::function<void(bool ok)> done) override;

 private:
  int nextId_ = 1;
  Answer answer_;
};

}  // namespace sdk
