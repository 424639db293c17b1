/*
 * Lets a subscription end before its upstream handle is known, and logs what subscribers throw.
 */
#include "engine/rx/Observer.h"

#include <exception>
#include <string>

#include "engine/platform/Debug.h"

namespace engine::rx::detail {

// The end action shares the upstream slot, so it disposes whatever Attach has stored by then.
SubscriptionEnd::SubscriptionEnd()
    : upstream_(std::make_shared<Disposable>()),
      handle_(Disposable::Create([up = upstream_] { up->Dispose(); })) {}

void SubscriptionEnd::Attach(Disposable upstream) const {
  *upstream_ = std::move(upstream);
  // The end action has already run on an empty slot and will not run again.
  if (Ended()) upstream_->Dispose();
}

void ReportSubscriberThrew() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("A subscriber threw and its subscription was disposed: ") + e.what());
  } catch (...) {
    Debug::LogError("A subscriber threw and its subscription was disposed");
  }
}

}  // namespace engine::rx::detail
