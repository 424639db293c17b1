/*
 * Signs the player in by two stages: a platform client yields a token, then SignInFirebase trades
 * it for a user, which HandleSignInWithUser keeps in the static fUser. InitPlatformLogin has to
 * run before Login, because it sets the Apple client and the Google configuration that Login uses.
 * Client callbacks hold a weak Life and go through Alive, so an answer arriving after destruction
 * touches no member, yet an interactive caller is still told none. Two preferences link one start
 * to the next: the platform picks the quiet path, and the Apple user id picks between two Apple
 * checks.
 */
#include "platform/KvPlatformLoginProp.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/KvLog.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/system/Encoding.h"
#include "platform/PluginSystem.h"
#include "sdk/IPlatformAccounts.h"
#include "sdk/Services.h"

std::optional<sdk::AuthUser> KvPlatformLoginProp::fUser;

namespace {

using Type = KvPlatformLoginProp::LoginPlatformType;

// Registers the hook during static initialisation. fUser is static and outlives any one object, so
// without the hook a user from before an engine reset would still look signed in after it.
const bool staticsReset = [] {
  engine::Engine::OnReset([] { KvPlatformLoginProp::fUser.reset(); });
  return true;
}();

const std::vector<std::string>& SocialPermissions() {
  static const std::vector<std::string> permissions = {"public_profile", "email"};
  return permissions;
}

// A fresh raw nonce; empty (with the reason logged) when the secure source gives nothing.
std::string FreshNonce() {
  // GenerateRandomString throws when the secure source fails. Turning that into an empty string
  // lets both Apple paths give up with a plain test instead of an exception leaving the sign-in
  // code.
  try {
    return KvPlatformLoginProp::GenerateRandomString(32);
  } catch (const std::exception& e) {
    KvLog::LogWarning(std::string("KvPlatformLoginProp: no nonce: ") + e.what());
    return {};
  }
}

}  // namespace

// life_ is the one lasting strong reference to this pointer; callbacks keep weak copies, which
// expire when the object is destroyed.
KvPlatformLoginProp::KvPlatformLoginProp(PluginSystem& facade)
    : facade_(facade), life_(std::make_shared<KvPlatformLoginProp*>(this)) {}

KvPlatformLoginProp::~KvPlatformLoginProp() = default;

// The lock ends on return, so the result does not keep the object alive. Use it at once inside the
// callback and never store it.
KvPlatformLoginProp* KvPlatformLoginProp::Alive(const Life& life) {
  auto held = life.lock();
  return held ? *held : nullptr;
}

// The match is exact: "Google" is found, "google" gives nullopt. A new platform has to join this
// list as well as PlatformName, or its remembered name will not be recognised at start-up.
std::optional<Type> KvPlatformLoginProp::ParsePlatform(const std::string& text) {
  for (Type type : {Type::None, Type::Google, Type::Facebook, Type::Apple})
    if (text == PlatformName(type)) return type;
  return std::nullopt;
}

// These texts are what Login stores under LoginPlatformKey, so changing one makes sign-ins already
// remembered on devices unreadable.
const char* KvPlatformLoginProp::PlatformName(Type type) {
  switch (type) {
    case Type::Google:
      return "Google";
    case Type::Facebook:
      return "Facebook";
    case Type::Apple:
      return "Apple";
    case Type::None:
      break;
  }
  return "None";
}

// ---- Start-up

void KvPlatformLoginProp::InitPlatformLogin() {
  auto& accounts = sdk::Services::Accounts();
  Life life = life_;
  if (engine::Application::platform() == engine::Platform::IPhone) {
    _appleAuthManager = &accounts;
    // Only the user id is dropped. The remembered platform stays, so a later start takes the
    // quick-login path of StartUpApple. The handler captures nothing, so it needs no life check.
    _appleAuthManager->IPhoneOnCredentialsRevoked([] { engine::Preferences::DeleteKey(AppleUserIdKey); });
  }

  webClientId = sdk::Services::settings().oauthClientId;
  // Filled before the switch, because the Google case reads it straight away and Login reads it
  // later.
  configuration = GoogleConfiguration{webClientId, true, true};

  // The default "None" parses to Type::None, so a first start signs nobody in and logs nothing.
  const std::string stored = engine::Preferences::GetString(LoginPlatformKey, "None");
  const std::optional<Type> platform = ParsePlatform(stored);
  if (!platform) KvLog::Log("KvPlatformLoginProp: the remembered platform \"" + stored + "\" is not known");
  // Nobody waits for a quiet sign-in; its outcome shows only in fUser and, for Apple, in IsLogin
  // and LoginPlatform.
  auto ignore = [](std::optional<sdk::AuthUser>) {};
  switch (platform.value_or(Type::None)) {
    case Type::Apple:
      StartUpApple();
      break;
    case Type::Facebook:
      if (facade_.IsInitFacebook) {
        // The reported bool is ignored; whether the social client holds a login decides, and its
        // access token is read only then.
        accounts.SocialLogIn(SocialPermissions(), [life, ignore](bool) {
          auto* self = Alive(life);
          auto& social = sdk::Services::Accounts();
          if (self && social.SocialIsLoggedIn())
            self->SignInFirebase(Type::Facebook, ignore, {social.SocialAccessToken()});
        });
      }
      break;
    case Type::Google:
      accounts.ConfigureAndroid(configuration.webClientId, configuration.requestEmail,
                                configuration.requestIdToken);
      // Any status other than Ok ends the quiet attempt silently, leaving the state and the
      // remembered platform as they were.
      accounts.AndroidSignInSilently([life, ignore](sdk::AccountResult result) {
        auto* self = Alive(life);
        if (self && result.status == sdk::AccountStatus::Ok)
          self->SignInFirebase(Type::Google, ignore, {result.idToken});
      });
      break;
    case Type::None:
      break;
  }

  auth = &sdk::Services::Auth();
  // Gives a user at once from the service's own memory. A quiet sign-in that answers later
  // replaces it, or clears it when refused.
  fUser = auth->CurrentUser();
}

void KvPlatformLoginProp::StartUpApple() {
  if (!_appleAuthManager) {
    KvLog::Log("KvPlatformLoginProp: an Apple sign-in is remembered, but there is no Apple client here");
    return;
  }
  Life life = life_;
  // With a stored id it is enough to ask Apple for that id's state; no new token is requested and
  // SignInFirebase is not called. Without one, a quick login has to produce a fresh credential.
  if (engine::Preferences::HasKey(AppleUserIdKey)) {
    _appleAuthManager->IPhoneCredentialState(engine::Preferences::GetString(AppleUserIdKey),
                                             [life](sdk::CredentialState state) {
                                               auto* self = Alive(life);
                                               if (!self) return;
                                               switch (state) {
                                                 case sdk::CredentialState::Revoked:
                                                 // Forgetting the id sends the next start to the
                                                 // quick login below instead of asking about a dead
                                                 // credential again.
                                                 case sdk::CredentialState::NotFound:
                                                   engine::Preferences::DeleteKey(AppleUserIdKey);
                                                   break;
                                                 case sdk::CredentialState::Authorized:
                                                   self->IsLogin = true;
                                                   self->LoginPlatform = Type::Apple;
                                                   break;
                                                 case sdk::CredentialState::Transferred:
                                                 // Neither state settles anything: the id is kept for
                                                 // the next start and IsLogin is left unchanged.
                                                 case sdk::CredentialState::Error:
                                                   break;
                                               }
                                             });
    return;
  }
  const std::string rawNonce = FreshNonce();
  if (rawNonce.empty()) return;
  // Apple gets only the hash, while the raw nonce travels in the capture to the authentication
  // service, which can hash it and compare it with the one in the token.
  _appleAuthManager->IPhoneQuickLogin(
      GenerateSHA256NonceFromRawNonce(rawNonce), [life, rawNonce](sdk::AccountResult result) {
        auto* self = Alive(life);
        if (!self) return;
        if (result.status != sdk::AccountStatus::Ok) {
          KvLog::Log("KvPlatformLoginProp: the quick Apple login ended with code " +
                     std::to_string(result.errorCode));
          return;
        }
        if (!result.isIdCredential) return;
        engine::Preferences::SetString(AppleUserIdKey, result.userIdentifier);
        self->SignInApple(result, rawNonce, [](std::optional<sdk::AuthUser>) {});
      });
}

// ---- Interactive sign-in

void KvPlatformLoginProp::Login(LoginPlatformType type, UserCallback callback) {
  auto& accounts = sdk::Services::Accounts();
  Life life = life_;
  // Uses no member, so callbacks can call it even after this object is gone. An empty callback is
  // tolerated.
  auto none = [](const UserCallback& cb) {
    if (cb) cb(std::nullopt);
  };
  switch (type) {
    case Type::Google:
      accounts.ConfigureAndroid(configuration.webClientId, configuration.requestEmail,
                                configuration.requestIdToken);
      // The callback is moved into the handler, so this case has to return: falling out to the
      // final none(callback) would use a moved-from function.
      accounts.AndroidSignIn([life, callback = std::move(callback), none](sdk::AccountResult result) {
        auto* self = Alive(life);
        if (!self || result.status != sdk::AccountStatus::Ok) {
          none(callback);
          return;
        }
        // Stored once the Google client says Ok, before the authentication service answers, so a
        // refusal there does not undo it.
        engine::Preferences::SetString(LoginPlatformKey, PlatformName(Type::Google));
        self->SignInFirebase(Type::Google, callback, {result.idToken});
      });
      return;
    case Type::Apple: {
      if (!_appleAuthManager) {
        KvLog::LogWarning("KvPlatformLoginProp: there is no Apple sign-in on this platform");
        none(callback);
        return;
      }
      const std::string rawNonce = FreshNonce();
      if (rawNonce.empty()) {
        none(callback);
        return;
      }
      _appleAuthManager->IPhoneLogin(
          true, true, GenerateSHA256NonceFromRawNonce(rawNonce),
          [life, rawNonce, callback = std::move(callback), none](sdk::AccountResult result) {
            auto* self = Alive(life);
            if (!self || result.status != sdk::AccountStatus::Ok) {
              // The branch is also taken when the object is gone, possibly with an Ok result, so
              // the status is tested again before an error code is logged.
              if (result.status != sdk::AccountStatus::Ok)
                KvLog::Log("KvPlatformLoginProp: the Apple login ended with code " +
                           std::to_string(result.errorCode));
              none(callback);
              return;
            }
            // Only an Apple-ID credential carries the tokens the authentication service takes; any
            // other kind signs nobody in.
            if (!result.isIdCredential) {
              KvLog::Log("KvPlatformLoginProp: the Apple login gave a credential that is not an Apple ID");
              none(callback);
              return;
            }
            // Start-up needs both keys: the platform to choose the Apple path, and the id to ask
            // for the credential state.
            engine::Preferences::SetString(AppleUserIdKey, result.userIdentifier);
            engine::Preferences::SetString(LoginPlatformKey, PlatformName(Type::Apple));
            self->SignInApple(result, rawNonce, callback);
          });
      return;
    }
    case Type::Facebook:
      SocialLogin(std::move(callback));
      return;
    case Type::None:
      break;
  }
  // Reached for Type::None, as the other platforms return inside the switch; the caller still gets
  // its answer.
  none(callback);
}

void KvPlatformLoginProp::SocialLogin(UserCallback callback) {
  // Answers immediately, without contacting the client, until the facade reports the social client
  // as initialised.
  if (!facade_.IsInitFacebook) {
    KvLog::Log("KvPlatformLoginProp: the social client is not initialised");
    if (callback) callback(std::nullopt);
    return;
  }
  Life life = life_;
  sdk::Services::Accounts().SocialLogIn(SocialPermissions(), [life, callback = std::move(callback)](bool) {
    auto* self = Alive(life);
    auto& social = sdk::Services::Accounts();
    if (!self || !social.SocialIsLoggedIn()) {
      if (callback) callback(std::nullopt);
      return;
    }
    self->SignInFirebase(Type::Facebook, callback, {social.SocialAccessToken()});
  });
}

void KvPlatformLoginProp::SignInApple(const sdk::AccountResult& result, const std::string& rawNonce,
                                      UserCallback callback) {
  Life life = life_;
  SignInFirebase(Type::Apple,
                 [life, callback = std::move(callback)](std::optional<sdk::AuthUser> user) {
                   // The Apple state is updated before the caller's callback runs, so that
                   // callback already sees the new IsLogin and LoginPlatform. A refusal sets false
                   // and None.
                   if (auto* self = Alive(life)) {
                     self->IsLogin = user.has_value();
                     self->LoginPlatform = user ? Type::Apple : Type::None;
                   }
                   if (callback) callback(std::move(user));
                 },
                 {result.idToken, rawNonce, result.authorizationCode});
}

// ---- Authentication service

void KvPlatformLoginProp::SignInFirebase(LoginPlatformType type, UserCallback callback,
                                         std::vector<std::string> args) {
  // Pads short lists with empty strings so the indexing below stays in range: Google and Facebook
  // pass one token, Apple passes three values.
  args.resize(3);
  sdk::Credential credential;
  credential.token = args[0];
  switch (type) {
    case Type::Apple:
      credential.provider = sdk::AccountProvider::IPhoneAccount;
      credential.providerId = sdk::Services::settings().accountProviderId;
      credential.rawNonce = args[1];
      credential.accessToken = args[2];
      break;
    case Type::Facebook:
      credential.provider = sdk::AccountProvider::Social;
      break;
    case Type::Google:
      credential.provider = sdk::AccountProvider::AndroidAccount;
      break;
    case Type::None:
      KvLog::LogWarning("KvPlatformLoginProp: a sign-in without a platform");
      if (callback) callback(std::nullopt);
      return;
  }
  // A quiet answer may arrive before InitPlatformLogin has set auth, so it is fetched here on
  // demand.
  if (!auth) auth = &sdk::Services::Auth();
  Life life = life_;
  auth->SignInWithCredential(credential, [life, callback = std::move(callback)](
                                             sdk::AccountStatus status, std::optional<sdk::AuthUser> user) {
    if (auto* self = Alive(life)) {
      self->HandleSignInWithUser(status, std::move(user), callback);
      return;
    }
    if (callback) callback(std::nullopt);
  });
}

void KvPlatformLoginProp::HandleSignInWithUser(sdk::AccountStatus status, std::optional<sdk::AuthUser> user,
                                               const UserCallback& callback) {
  // Cleared first, so a failed attempt also drops the user held before it. Ok without a user
  // counts as refused.
  fUser.reset();
  if (status != sdk::AccountStatus::Ok || !user) {
    KvLog::Log(std::string("KvPlatformLoginProp: the sign-in was ") +
               (status == sdk::AccountStatus::Cancelled ? "cancelled" : "refused"));
    if (callback) callback(std::nullopt);
    return;
  }
  // Copied before the move below, so the callback can already read fUser.
  fUser = user;
  if (callback) callback(std::move(user));
}

// Also works before start-up has set auth. The static user and the Apple state are cleared
// together so that neither outlasts the other.
void KvPlatformLoginProp::Logout() {
  if (!auth) auth = &sdk::Services::Auth();
  auth->SignOut();
  fUser.reset();
  IsLogin = false;
  LoginPlatform = Type::None;
}

void KvPlatformLoginProp::Update() {
  if (_appleAuthManager) _appleAuthManager->IPhoneUpdate();
}

// ---- Nonces

std::string KvPlatformLoginProp::GenerateRandomString(int length) {
  if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
  const std::string_view alphabet = NonceAlphabet;
  std::string result;
  result.reserve(static_cast<std::size_t>(length));
  while (result.size() < static_cast<std::size_t>(length)) {
    std::array<uint8_t, 16> bytes{};
    // One byte at a time, as drawn.
    for (auto& byte : bytes)
      if (!engine::SecureRandomBytes({&byte, 1}))
        throw std::runtime_error("the secure random source gave nothing");
    // Byte 10 gives 'A' and 63 gives '_', while 64 to 255 are skipped. About one byte in four is
    // used, so 32 characters take roughly eight rounds of 16; spare bytes of the last round are
    // dropped.
    for (uint8_t byte : bytes) {
      if (result.size() >= static_cast<std::size_t>(length)) break;
      if (byte < alphabet.size()) result.push_back(alphabet[byte]);
    }
  }
  return result;
}

std::string KvPlatformLoginProp::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
  const auto digest = engine::Sha256(engine::AsBytes(rawNonce));
  return engine::ToHexLower(digest);
}
