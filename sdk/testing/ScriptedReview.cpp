/*
 * Draws each outcome from a script; a request or launch without a scripted one is recorded but not
 * answered.
 */
#include "sdk/testing/ScriptedReview.h"

namespace sdk::testing {

void ScriptedReview::RequestReviewFlow(std::function<void(bool, ReviewInfo)> done) {
  Record("RequestReviewFlow");
  auto ok = requests.Next();
  if (!ok || !done) return;
  // Successful requests carry 1, 2, 3 and so on; a failed one carries 0 and uses up no number.
  ReviewInfo info{*ok ? nextId_++ : 0};
  Reply([done = std::move(done), ok = *ok, info] { done(ok, info); });
}

void ScriptedReview::LaunchReviewFlow(ReviewInfo info, std::function<void(bool)> done) {
  Record("LaunchReviewFlow", {std::to_string(info.id)});
  auto ok = launches.Next();
  if (ok && done) Reply([done = std::move(done), ok = *ok] { done(ok); });
}

}  // namespace sdk::testing
