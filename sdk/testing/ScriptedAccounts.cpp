/*
 * Plays the account clients for tests. A request first records its call, then takes its scripted
 * outcome, and Reply delivers that outcome in a later frame. The outcome is fixed at the time of
 * the call, so changing a script afterwards does not alter an answer already under way. The social
 * client's status and the long-lived callbacks live in state_, which both the delivered answers
 * and the Raise methods drive.
 */
#include "sdk/testing/ScriptedAccounts.h"

namespace sdk::testing {

AccountResult ScriptedAccounts::Ok(std::string idToken, std::string userIdentifier,
                                   std::string authorizationCode) {
  AccountResult r;
  r.status = AccountStatus::Ok;
  r.idToken = std::move(idToken);
  r.userIdentifier = std::move(userIdentifier);
  r.authorizationCode = std::move(authorizationCode);
  return r;
}

AccountResult ScriptedAccounts::Failed(int errorCode) {
  AccountResult r;
  r.status = AccountStatus::Failed;
  r.errorCode = errorCode;
  return r;
}

AccountResult ScriptedAccounts::Cancelled() {
  AccountResult r;
  r.status = AccountStatus::Cancelled;
  return r;
}

// These replace the fallback outcomes only. Anything a test pushes is queued ahead of them, and
// they apply again when the queue runs dry.
ScriptedAccounts::ScriptedAccounts() {
  androidSilent.SetDefault(Failed());
  androidSignIn.SetDefault(Ok("android-token"));
  iphoneQuickLogin.SetDefault(Ok("iphone-token", "iphone-user", "iphone-code"));
  iphoneLogin.SetDefault(Ok("iphone-token", "iphone-user", "iphone-code"));
}

// An empty outcome means the request is never answered. The result is copied into the callback
// because r refers to the caller's temporary, which is gone by the time the answer is delivered.
// The scripted outcome has been used up even when done is empty.
void ScriptedAccounts::Answer(const std::optional<AccountResult>& r,
                              std::function<void(AccountResult)> done) {
  if (r && done) Reply([done = std::move(done), r = *r] { done(r); });
}

void ScriptedAccounts::ConfigureAndroid(const std::string& webClientId, bool requestEmail,
                                        bool requestIdToken) {
  // Flags are recorded as the words "true" and "false", since recorded arguments are strings;
  // tests compare against those.
  Record("ConfigureAndroid",
         {webClientId, requestEmail ? "true" : "false", requestIdToken ? "true" : "false"});
}

void ScriptedAccounts::AndroidSignInSilently(std::function<void(AccountResult)> done) {
  Record("AndroidSignInSilently");
  Answer(androidSilent.Next(), std::move(done));
}

void ScriptedAccounts::AndroidSignIn(std::function<void(AccountResult)> done) {
  Record("AndroidSignIn");
  Answer(androidSignIn.Next(), std::move(done));
}

void ScriptedAccounts::IPhoneCredentialState(const std::string& user,
                                             std::function<void(CredentialState)> done) {
  Record("IPhoneCredentialState", {user});
  // Follows the same rule as Answer, which cannot be used here because the outcome is of another
  // type.
  auto s = credentialState.Next();
  if (s && done) Reply([done = std::move(done), s = *s] { done(s); });
}

void ScriptedAccounts::IPhoneQuickLogin(const std::string& hashedNonce,
                                        std::function<void(AccountResult)> done) {
  Record("IPhoneQuickLogin", {hashedNonce});
  Answer(iphoneQuickLogin.Next(), std::move(done));
}

void ScriptedAccounts::IPhoneLogin(bool fullName, bool email, const std::string& hashedNonce,
                                   std::function<void(AccountResult)> done) {
  Record("IPhoneLogin", {fullName ? "true" : "false", email ? "true" : "false", hashedNonce});
  Answer(iphoneLogin.Next(), std::move(done));
}

void ScriptedAccounts::IPhoneOnCredentialsRevoked(engine::Action onRevoked) {
  Record("IPhoneOnCredentialsRevoked");
  // The handler stays with state_ and is not an answer: no script is consulted and nothing is sent
  // from here.
  state_.OnCredentialsRevoked(std::move(onRevoked));
}

void ScriptedAccounts::IPhoneUpdate() {
  ++updates_;  // every frame: counted, not recorded
}

void ScriptedAccounts::SocialInit(std::function<void(bool)> done, std::function<void(bool)> visibility) {
  Record("SocialInit");
  // The start is reported before the script is read, so an initialisation that is never answered
  // has still been started and its visibility handler handed over.
  state_.SocialInitStarted(std::move(visibility));
  auto o = socialInit.Next();
  if (!o) return;
  Reply([this, done = std::move(done), o = *o] {
    state_.SocialInitAnswered(o.initialized, done, o.visibility);
  });
}

bool ScriptedAccounts::SocialIsInitialized() const {
  return state_.SocialIsInitialized();
}

void ScriptedAccounts::SocialActivateApp() {
  Record("SocialActivateApp");
}

void ScriptedAccounts::SocialLogIn(const std::vector<std::string>& permissions,
                                   std::function<void(bool)> done) {
  Record("SocialLogIn", permissions);
  auto ok = socialLogIn.Next();
  if (!ok) return;
  // The reply goes out even when done is empty, because state_ has to learn the result of the
  // login.
  Reply([this, done = std::move(done), ok = *ok] { state_.SocialLogInAnswered(ok, done); });
}

bool ScriptedAccounts::SocialIsLoggedIn() const {
  return state_.SocialIsLoggedIn();
}

std::string ScriptedAccounts::SocialAccessToken() const {
  // The token is passed in at each read, so a test can change socialToken between calls without
  // another login.
  return state_.SocialAccessToken(socialToken);
}

// This and RaiseVisibility call state_ directly instead of going through Reply, so neither the
// latency nor held answers delay them.
void ScriptedAccounts::RaiseCredentialsRevoked() const {
  state_.RaiseCredentialsRevoked();
}

void ScriptedAccounts::RaiseVisibility(bool shown) const {
  state_.RaiseVisibility(shown);
}

}  // namespace sdk::testing
