#pragma once
#include "sdk/IAuth.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

struct AuthOutcome {
  AccountStatus status = AccountStatus::Ok;
  std::optional<AuthUser> user;  // Ok without a user: "uid-" + the credential's token
  bool never = false;            // the sign-in never answers
};

// An authentication service whose sign-ins the test writes. The call record holds the provider number,
// token, raw nonce and access token of every credential. An empty token fails unless scripted.
class ScriptedAuth final : public IAuth, public ScriptedBackend {
 public:
  std::optional<AuthUser> CurrentUser() const override { return user_; }
  void SignInWithCredential(const Credential& credential,
                            std::function<void(AccountStatus, std::optional<AuthUser>)> done) override;
  void SignOut() override;

  std::deque<AuthOutcome> signIns;
  // A user the service remembers from an earlier run.
  void SetCurrentUser(std::optional<AuthUser> user) { user_ = std::move(user); }
  const std::vector<Credential>& credentials() const { return credentials_; }

 private:
  std::optional<AuthUser> user_;
  std::vector<Credential> credentials_;
};

}  // namespace sdk::testing
