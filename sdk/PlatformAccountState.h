#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace sdk {

// What an account client keeps between its calls, whoever decides the answers: the social client's
// initialised and logged-in flags and the listeners the game handed over. Shared by the local and the
// scripted backends, so the two keep the same rules.
class PlatformAccountState {
 public:
  void OnCredentialsRevoked(engine::Action onRevoked) { onRevoked_ = std::move(onRevoked); }
  void RaiseCredentialsRevoked() const;

  // A social initialisation was asked for: its visibility listener is kept from now on.
  void SocialInitStarted(std::function<void(bool shown)> visibility) { visibility_ = std::move(visibility); }
  // Its answer: the flag first, then the caller, then the visibility change the client reported (if any).
  void SocialInitAnswered(bool initialized, const std::function<void(bool)>& done,
                          std::optional<bool> visibility = std::nullopt);
  void RaiseVisibility(bool shown) const;
  bool SocialIsInitialized() const { return socialInitialized_; }

  // A log-in answered: logged in exactly when it succeeded; the caller hears after the flag is set.
  void SocialLogInAnswered(bool loggedIn, const std::function<void(bool)>& done);
  bool SocialIsLoggedIn() const { return socialLoggedIn_; }
  // The access token while logged in, else empty.
  std::string SocialAccessToken(const std::string& token) const;

 private:
  engine::Action onRevoked_;
  std::function<void(bool)> visibility_;
  bool socialInitialized_ = false, socialLoggedIn_ = false;
};

}  // namespace sdk
