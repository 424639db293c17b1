/*
 * Answers the Android, iPhone and social account calls from one locally kept id. State() loads or
 * makes that id on first use, and each sign-in calls it before building a result. Results are
 * passed to answer_.Later instead of being called back in place. The social flags live in state_
 * and change only when such an answer runs, whereas the Android and iPhone sign-ins are recorded
 * in the file at once.
 */
#include "sdk/LocalPlatformAccounts.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/system/Encoding.h"
#include "sdk/LocalFile.h"

namespace sdk {

namespace {
// Accepts just the form State() itself makes: 16 bytes written as 32 lower-case hex digits.
// Upper-case digits are refused.
bool IsHexId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

// Loads or makes the state once per object. A failed attempt is remembered too: loaded_ is already
// set, so later calls return the empty optional without trying again.
std::optional<LocalPlatformAccounts::Kept>& LocalPlatformAccounts::State() {
  if (loaded_) return kept_;
  loaded_ = true;
  if (auto j = LocalFile::ReadJson(FileName)) {
    auto id = j->find("id");
    // The type test must come before IsHexId, because converting a JSON value that is not a string
    // to std::string throws.
    if (id != j->end() && id->is_string() && IsHexId(*id)) {
      Kept k;
      k.id = *id;
      // Only the id is required. A flag or user that is absent or of the wrong type keeps its
      // default.
      if (auto a = j->find("androidSignedIn"); a != j->end() && a->is_boolean()) k.androidSignedIn = *a;
      if (auto u = j->find("iphoneUser"); u != j->end() && u->is_string()) k.iphoneUser = *u;
      kept_ = std::move(k);
      return kept_;
    }
    // Keep the damaged file for a look, and make a new account id.
    engine::Debug::LogWarning(std::string("LocalPlatformAccounts: ") + FileName +
                              " has no valid id; a new one is made");
    // The move must come before the Save below, which writes a new file under the same name.
    engine::Files::Move(FileName, std::string(FileName) + ".bad");
  }
  std::array<uint8_t, 16> bytes{};
  if (!engine::SecureRandomBytes(bytes)) {
    engine::Debug::LogWarning("LocalPlatformAccounts: no account id could be made; sign-ins fail");
    return kept_;
  }
  kept_ = Kept{engine::ToHexLower(bytes), false, {}};
  Save();
  return kept_;
}

void LocalPlatformAccounts::Save() {
  if (!kept_) return;
  LocalFile::WriteJson(
      FileName,
      {{"id", kept_->id}, {"androidSignedIn", kept_->androidSignedIn}, {"iphoneUser", kept_->iphoneUser}});
}

// Needs kept_ to be filled, so callers check State() first. For "android" the token is
// "local-android-" followed by the id.
AccountResult LocalPlatformAccounts::Success(const char* provider) {
  AccountResult r;
  r.status = AccountStatus::Ok;
  r.idToken = std::string("local-") + provider + "-" + kept_->id;
  return r;
}

// Moves the callback out of the caller's variable, so that variable must not be used afterwards.
// An empty callback queues nothing.
void LocalPlatformAccounts::Answer(std::function<void(AccountResult)>& done, AccountResult result) {
  if (done) answer_.Later([done = std::move(done), result = std::move(result)] { done(result); });
}

void LocalPlatformAccounts::ConfigureAndroid(const std::string&, bool, bool) {}

void LocalPlatformAccounts::AndroidSignInSilently(std::function<void(AccountResult)> done) {
  // State() has to stand first: it fills kept_, and the short circuit keeps an empty kept_ from
  // being dereferenced.
  if (!State() || !kept_->androidSignedIn) return Answer(done, AccountResult{});
  Answer(done, Success("android"));
}

void LocalPlatformAccounts::AndroidSignIn(std::function<void(AccountResult)> done) {
  if (!State()) return Answer(done, AccountResult{});
  // Only the first interactive sign-in changes the flag, so repeated ones do not write the file.
  if (!kept_->androidSignedIn) {
    kept_->androidSignedIn = true;
    Save();
  }
  Answer(done, Success("android"));
}

void LocalPlatformAccounts::IPhoneCredentialState(const std::string& user,
                                                  std::function<void(CredentialState)> done) {
  // The kept user is empty until an iPhone login, so without the test for an empty name an empty
  // query would count as authorized.
  CredentialState state = State() && !user.empty() && user == kept_->iphoneUser ? CredentialState::Authorized
                                                                                : CredentialState::NotFound;
  if (done) answer_.Later([done = std::move(done), state] { done(state); });
}

void LocalPlatformAccounts::IPhoneQuickLogin(const std::string& hashedNonce,
                                             std::function<void(AccountResult)> done) {
  IPhoneLogin(false, false, hashedNonce, std::move(done));
}

void LocalPlatformAccounts::IPhoneLogin(bool, bool, const std::string&,
                                        std::function<void(AccountResult)> done) {
  if (!State()) return Answer(done, AccountResult{});
  AccountResult r = Success("iphone");
  r.authorizationCode = "local-code-" + kept_->id;
  r.userIdentifier = kept_->id;
  r.isIdCredential = true;
  // Recording the identifier is what lets IPhoneCredentialState answer Authorized for it, in later
  // runs as well once saved.
  if (kept_->iphoneUser != r.userIdentifier) {
    kept_->iphoneUser = r.userIdentifier;
    Save();
  }
  Answer(done, std::move(r));
}

void LocalPlatformAccounts::IPhoneOnCredentialsRevoked(engine::Action onRevoked) {
  state_.OnCredentialsRevoked(std::move(onRevoked));
}

void LocalPlatformAccounts::IPhoneUpdate() {}

void LocalPlatformAccounts::SocialInit(std::function<void(bool)> done, std::function<void(bool)> visibility) {
  // The listener is kept at once, but the initialised flag is set only when the queued answer
  // runs. Until then SocialLogIn still fails.
  state_.SocialInitStarted(std::move(visibility));
  answer_.Later([this, done = std::move(done)] { state_.SocialInitAnswered(true, done); });
}

bool LocalPlatformAccounts::SocialIsInitialized() const {
  return state_.SocialIsInitialized();
}

void LocalPlatformAccounts::SocialActivateApp() {}

void LocalPlatformAccounts::SocialLogIn(const std::vector<std::string>&, std::function<void(bool)> done) {
  // A log-in before the client is initialised fails, as it would on the phone.
  // Once logged in, a later log-in cannot fail: the client stays initialised and the id stays made.
  bool ok = state_.SocialIsInitialized() && State();
  // The outcome was fixed at the time of the call; an initialisation answered in between does not
  // change it.
  answer_.Later([this, ok, done = std::move(done)] { state_.SocialLogInAnswered(ok, done); });
}

bool LocalPlatformAccounts::SocialIsLoggedIn() const {
  return state_.SocialIsLoggedIn();
}

std::string LocalPlatformAccounts::SocialAccessToken() const {
  // Being const, this cannot call State(). It need not: a successful log-in has already filled
  // kept_, and before one the token is empty anyway.
  return kept_ ? state_.SocialAccessToken("local-social-" + kept_->id) : std::string();
}

}  // namespace sdk
