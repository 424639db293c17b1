#pragma once
#include "sdk/IPlatformAccounts.h"
#include "sdk/PlatformAccountState.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

struct SocialInitOutcome {
  bool initialized = true;
  std::optional<bool> visibility;  // raised with this value after the initialisation, when set
};

// Account clients whose every answer the test writes. The call record keeps the nonces the requests
// carried.
class ScriptedAccounts final : public IPlatformAccounts, public ScriptedBackend {
 public:
  ScriptedAccounts();
  void ConfigureAndroid(const std::string& webClientId, bool requestEmail, bool requestIdToken) override;
  void AndroidSignInSilently(std::function<void(AccountResult)> done) override;
  void AndroidSignIn(std::function<void(AccountResult)> done) override;
  void IPhoneCredentialState(const std::string& user, std::function<void(CredentialState)> done) override;
  void IPhoneQuickLogin(const std::string& hashedNonce, std::function<void(AccountResult)> done) override;
  void IPhoneLogin(bool fullName, bool email, const std::string& hashedNonce,
                   std::function<void(AccountResult)> done) override;
  void IPhoneOnCredentialsRevoked(engine::Action onRevoked) override;
  void IPhoneUpdate() override;
  void SocialInit(std::function<void(bool initialized)> done,
                  std::function<void(bool shown)> visibility) override;
  bool SocialIsInitialized() const override;
  void SocialActivateApp() override;
  void SocialLogIn(const std::vector<std::string>& permissions,
                   std::function<void(bool loggedIn)> done) override;
  bool SocialIsLoggedIn() const override;
  std::string SocialAccessToken() const override;

  // Defaults: Android sign-ins succeed with "android-token", silent ones fail; iPhone logins succeed
  // with "iphone-token", code "iphone-code", user "iphone-user"; credential state NotFound; the social
  // client initialises without raising visibility and logs in with "social-token".
  Script<AccountResult> androidSilent, androidSignIn, iphoneQuickLogin, iphoneLogin;
  Script<CredentialState> credentialState{CredentialState::NotFound};
  Script<SocialInitOutcome> socialInit;
  Script<bool> socialLogIn{true};
  std::string socialToken = "social-token";

  void RaiseCredentialsRevoked() const;
  void RaiseVisibility(bool shown) const;
  int updateCount() const { return updates_; }

  static AccountResult Ok(std::string idToken, std::string userIdentifier = {},
                          std::string authorizationCode = {});
  static AccountResult Failed(int errorCode = 0);
  static AccountResult Cancelled();

 private:
  void Answer(const std::optional<AccountResult>& r, std::function<void(AccountResult)> done);
  PlatformAccountState state_;
  int updates_ = 0;
};

}  // namespace sdk::testing
