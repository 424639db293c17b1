#pragma once
#include <optional>

#include "sdk/Answer.h"
#include "sdk/IPlatformAccounts.h"
#include "sdk/PlatformAccountState.h"

namespace sdk {

// The account clients on the desktop. Sign-ins succeed with the token "local-<provider>-<id>", where the
// id is made once and kept in "accounts.json" in the data folder. A silent Android sign-in succeeds only
// once an interactive one has, in this run or an earlier one.
class LocalPlatformAccounts final : public IPlatformAccounts {
 public:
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

  static constexpr const char* FileName = "accounts.json";

 private:
  struct Kept {
    std::string id;
    bool androidSignedIn = false;
    std::string iphoneUser;
  };
  // The kept state, made on first use; nullopt when no id could be made.
  std::optional<Kept>& State();
  void Save();
  AccountResult Success(const char* provider);
  void Answer(std::function<void(AccountResult)>& done, AccountResult result);

  bool loaded_ = false;
  std::optional<Kept> kept_;
  PlatformAccountState state_;
  sdk::Answer answer_;
};

}  // namespace sdk
