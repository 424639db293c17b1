#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sdk/IPlatformAccounts.h"

namespace sdk {

struct Credential {
  AccountProvider provider = AccountProvider::AndroidAccount;
  std::string token, rawNonce, accessToken;
  // The OAuth provider an iPhone credential is made for (a setting); empty for the other providers.
  std::string providerId;
};

struct AuthUser {
  std::string userId, displayName;
  bool operator==(const AuthUser&) const = default;
};

// The authentication service: turns a platform token into a user id that names the cloud document.
class IAuth {
 public:
  virtual ~IAuth() = default;
  // The signed-in user, remembered across runs until SignOut.
  virtual std::optional<AuthUser> CurrentUser() const = 0;
  virtual void SignInWithCredential(const Credential& credential,
                                    std::function<void(AccountStatus, std::optional<AuthUser>)> done) = 0;
  virtual void SignOut() = 0;
};

}  // namespace sdk
