/*
 * Answers review requests with success and a running number, which the launch's log line repeats.
 */
#include "sdk/LocalReview.h"

#include <string>

#include "engine/platform/Debug.h"

namespace sdk {

void LocalReview::RequestReviewFlow(std::function<void(bool, ReviewInfo)> done) {
  // The number is used up even when there is no callback to receive it.
  ReviewInfo info{nextId_++};
  if (done) answer_.Later([done = std::move(done), info] { done(true, info); });
}

void LocalReview::LaunchReviewFlow(ReviewInfo info, std::function<void(bool)> done) {
  answer_.Later([info, done = std::move(done)] {
    engine::Debug::Log("LocalReview: the review flow " + std::to_string(info.id) + " would show now");
    if (done) done(true);
  });
}

}  // namespace sdk
