#pragma once
#include <functional>

namespace sdk {

struct ReviewInfo {
  int id = 0;
};

// The in-app review: a request gives the info that one launch then uses.
class IReview {
 public:
  virtual ~IReview() = default;
  virtual void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) = 0;
  virtual void LaunchReviewFlow(ReviewInfo info, std::function<void(bool ok)> done) = 0;
};

}  // namespace sdk
