#pragma once
#include "sdk/IStore.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// A store whose purchases end as scripted (Purchased by default).
class ScriptedStore final : public IStore, public ScriptedBackend {
 public:
  void Purchase(const std::string& productId, std::function<void(PurchaseStatus)> done) override;
  Script<PurchaseStatus> purchases{PurchaseStatus::Purchased};
};

}  // namespace sdk::testing
