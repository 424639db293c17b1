/*
 * Holds the social flags and the listeners, and sets each flag before calling back, so a callback
 * that asks for the state sees the new one. Empty callbacks are skipped.
 */
#include "sdk/PlatformAccountState.h"

namespace sdk {

void PlatformAccountState::RaiseCredentialsRevoked() const {
  if (onRevoked_) onRevoked_();
}

void PlatformAccountState::SocialInitAnswered(bool initialized, const std::function<void(bool)>& done,
                                              std::optional<bool> visibility) {
  socialInitialized_ = initialized;
  if (done) done(initialized);
  // Tests whether a change was reported, not its value, so a reported false is raised too.
  if (visibility) RaiseVisibility(*visibility);
}

void PlatformAccountState::RaiseVisibility(bool shown) const {
  if (visibility_) visibility_(shown);
}

void PlatformAccountState::SocialLogInAnswered(bool loggedIn, const std::function<void(bool)>& done) {
  socialLoggedIn_ = loggedIn;
  if (done) done(loggedIn);
}

std::string PlatformAccountState::SocialAccessToken(const std::string& token) const {
  return socialLoggedIn_ ? token : std::string();
}

}  // namespace sdk
