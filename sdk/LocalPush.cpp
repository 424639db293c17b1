/*
 * Stores the token and message handlers; each call replaces the earlier pair.
 */
#include "sdk/LocalPush.h"

namespace sdk {

void LocalPush::SetHandlers(std::function<void(const std::string&)> onToken,
                            std::function<void(const std::string&)> onMessage) {
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
}

}  // namespace sdk
