#pragma once
#include "sdk/IPush.h"

namespace sdk {

// Push messaging on the desktop: nothing ever arrives; the handlers are only kept.
class LocalPush final : public IPush {
 public:
  void SetHandlers(std::function<void(const std::string&)> onToken,
                   std::function<void(const std::string&)> onMessage) override;

 private:
  std::function<void(const std::string&)> onToken_, onMessage_;
};

}  // namespace sdk
