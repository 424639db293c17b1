#pragma once
#include <functional>
#include <string>

namespace sdk {

enum class PurchaseStatus { Purchased, Cancelled, Failed };

// The purchase client: a paid product is granted only after it answers Purchased.
class IStore {
 public:
  virtual ~IStore() = default;
  virtual void Purchase(const std::string& productId, std::function<void(PurchaseStatus)> done) = 0;
};

}  // namespace sdk
