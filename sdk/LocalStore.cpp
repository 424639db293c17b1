#include "sdk/LocalStore.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"

namespace sdk {

LocalStore::LocalStore() : log_(FileName) {}

void LocalStore::Purchase(const std::string& productId, std::function<void(PurchaseStatus)> done) {
  PurchaseStatus status = PurchaseStatus::Purchased;
  if (productId.empty()) {
    engine::Debug::LogWarning("LocalStore: a purchase without a product id fails");
    status = PurchaseStatus::Failed;
  } else {
    // One JSON text per line, so an odd product id cannot break the file into extra lines.
    log_.Append(nlohmann::json(productId).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  if (done) answer_.Later([done = std::move(done), status] { done(status); });
}

}  // namespace sdk
