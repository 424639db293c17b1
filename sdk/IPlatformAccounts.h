/*
 * Declares the sign-in contract for three account clients as pure virtual calls, without any state
 * of its own. Android and iPhone sign-ins pass an AccountResult to their `done` callback, while a
 * social login passes only a bool. The three social queries return their answer directly instead
 * of through a callback.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace sdk {

// The values are the game's sign-in platform numbers.
enum class AccountProvider { AndroidAccount = 1, Social = 2, IPhoneAccount = 3 };
enum class AccountStatus { Ok, Failed, Cancelled };

// A default-constructed result counts as Failed, so an implementation must set Ok explicitly and a
// forgotten status never looks like a sign-in.
struct AccountResult {
  AccountStatus status = AccountStatus::Failed;
  std::string idToken, accessToken, authorizationCode, userIdentifier;
  bool isIdCredential = true;
  int errorCode = 0;
};

enum class CredentialState { Authorized, Revoked, NotFound, Transferred, Error };

// The phone's own account clients (Android, iPhone) and the social client.
class IPlatformAccounts {
 public:
  virtual ~IPlatformAccounts() = default;
  virtual void ConfigureAndroid(const std::string& webClientId, bool requestEmail, bool requestIdToken) = 0;
  virtual void AndroidSignInSilently(std::function<void(AccountResult)> done) = 0;
  virtual void AndroidSignIn(std::function<void(AccountResult)> done) = 0;

  virtual void IPhoneCredentialState(const std::string& user, std::function<void(CredentialState)> done) = 0;
  // Takes the nonce already hashed; the raw value has its own field, Credential::rawNonce.
  virtual void IPhoneQuickLogin(const std::string& hashedNonce, std::function<void(AccountResult)> done) = 0;
  virtual void IPhoneLogin(bool fullName, bool email, const std::string& hashedNonce,
                           std::function<void(AccountResult)> done) = 0;
  virtual void IPhoneOnCredentialsRevoked(engine::Action onRevoked) = 0;
  virtual void IPhoneUpdate() = 0;  // pumped every frame

  virtual void SocialInit(std::function<void(bool initialized)> done,
                          std::function<void(bool shown)> visibility) = 0;
  virtual bool SocialIsInitialized() const = 0;
  virtual void SocialActivateApp() = 0;
  // `done` carries no token: after true, the caller reads it with SocialAccessToken.
  virtual void SocialLogIn(const std::vector<std::string>& permissions,
                           std::function<void(bool loggedIn)> done) = 0;
  virtual bool SocialIsLoggedIn() const = 0;
  virtual std::string SocialAccessToken() const = 0;
};

}  // namespace sdk
