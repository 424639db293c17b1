#pragma once
#include "sdk/Answer.h"
#include "sdk/CappedLog.h"
#include "sdk/IStore.h"

namespace sdk {

// A development store: every purchase goes through in the next frame and is noted in "purchases.log"
// in the data folder.
class LocalStore final : public IStore {
 public:
  LocalStore();
  void Purchase(const std::string& productId, std::function<void(PurchaseStatus)> done) override;

  static constexpr const char* FileName = "purchases.log";

 private:
  CappedLog log_;
  Answer answer_;
};

}  // namespace sdk
