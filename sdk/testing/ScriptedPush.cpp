/*
 * Keeps the handlers the code under test passes in and runs them directly when the test raises a
 * token or message.
 */
#include "sdk/testing/ScriptedPush.h"

namespace sdk::testing {

void ScriptedPush::SetHandlers(std::function<void(const std::string&)> onToken,
                               std::function<void(const std::string&)> onMessage) {
  Record("SetHandlers");
  // A second call replaces both handlers; an empty one makes its Raise method do nothing.
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
}

void ScriptedPush::RaiseToken(const std::string& token) const {
  if (onToken_) onToken_(token);
}

void ScriptedPush::RaiseMessage(const std::string& data) const {
  if (onMessage_) onMessage_(data);
}

}  // namespace sdk::testing
