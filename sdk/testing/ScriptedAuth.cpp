/*
 * Plays the sign-in service for tests, with scripted outcomes taken ahead of the default ones.
 */
#include "sdk/testing/ScriptedAuth.h"

namespace sdk::testing {

void ScriptedAuth::SignInWithCredential(const Credential& c,
                                        std::function<void(AccountStatus, std::optional<AuthUser>)> done) {
  Record("SignInWithCredential",
         {std::to_string(static_cast<int>(c.provider)), c.token, c.rawNonce, c.accessToken});
  credentials_.push_back(c);
  AuthOutcome o;
  if (!signIns.empty()) {
    o = signIns.front();
    signIns.pop_front();
  } else if (c.token.empty()) {
    o.status = AccountStatus::Failed;
  }
  if (o.never) return;
  // A token "abc" gives the user id "uid-abc".
  if (o.status == AccountStatus::Ok && !o.user) o.user = AuthUser{"uid-" + c.token, "Scripted player"};
  if (o.status != AccountStatus::Ok) o.user.reset();
  Reply([this, done = std::move(done), o] {
    // The user is stored before done runs, so the callback already sees it in CurrentUser. A
    // failed sign-in leaves the earlier user in place.
    if (o.status == AccountStatus::Ok) user_ = o.user;
    if (done) done(o.status, o.user);
  });
}

void ScriptedAuth::SignOut() {
  Record("SignOut");
  user_.reset();
}

}  // namespace sdk::testing
