#pragma once
#include <optional>

#include "sdk/Answer.h"
#include "sdk/IAuth.h"

namespace sdk {

// The authentication service on the desktop: a token stands for the same user in every run, and the
// signed-in user is remembered in "auth.json" in the data folder until SignOut.
class LocalAuth final : public IAuth {
 public:
  std::optional<AuthUser> CurrentUser() const override;
  void SignInWithCredential(const Credential& credential,
                            std::function<void(AccountStatus, std::optional<AuthUser>)> done) override;
  void SignOut() override;

  static constexpr const char* FileName = "auth.json";
  // "local-" and the first 16 hexadecimal digits of the token's SHA-256.
  static std::string UserIdOf(std::string_view token);

 private:
  void Load() const;
  mutable bool loaded_ = false;
  mutable std::optional<AuthUser> user_;
  Answer answer_;
};

}  // namespace sdk
