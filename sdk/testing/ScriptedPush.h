#pragma once
#include "sdk/IPush.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// Push messaging whose token and messages the test raises.
class ScriptedPush final : public IPush, public ScriptedBackend {
 public:
  void SetHandlers(std::function<void(const std::string&)> onToken,
                   std::function<void(const std::string&)> onMessage) override;
  void RaiseToken(const std::string& token) const;
  void RaiseMessage(const std::string& data) const;

 private:
  std::function<void(const std::string&)> onToken_, onMessage_;
};

}  // namespace sdk::testing
