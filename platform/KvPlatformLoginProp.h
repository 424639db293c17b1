#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/IAuth.h"

class PluginSystem;

// The player's sign-in: a platform account (Google; Apple on iPhone; a Facebook path no screen
// offers) turned into a user of the authentication service, whose id names the cloud save. Start-up
// signs in quietly again with the platform the preferences remember; the cloud-save popup signs in
// and out. Every answer of the outside clients reaches this class on the main thread.
class KvPlatformLoginProp {
 public:
  enum class LoginPlatformType { None = 0, Google = 1, Facebook = 2, Apple = 3 };
  // Gets the signed-in user, or none when the sign-in did not succeed; called exactly once per
  // request.
  using UserCallback = std::function<void(std::optional<sdk::AuthUser>)>;

  struct GoogleConfiguration {
    std::string webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
  };

  explicit KvPlatformLoginProp(PluginSystem& facade);
  virtual ~KvPlatformLoginProp();
  KvPlatformLoginProp(const KvPlatformLoginProp&) = delete;
  KvPlatformLoginProp& operator=(const KvPlatformLoginProp&) = delete;

  // An Apple sign-in is in force: set only once the authentication service accepted the Apple
  // credential (or start-up found the stored one still authorised); cleared by Logout and by a failed
  // sign-in.
  bool IsLogin = false;
  LoginPlatformType LoginPlatform = LoginPlatformType::None;
  static constexpr const char* AppleUserIdKey = "AppleUserId";
  static constexpr const char* LoginPlatformKey = "LoginPlatform";
  // The OAuth web client id of the Google sign-in (a setting, taken at start-up).
  std::string webClientId;
  // The Apple sign-in client: there on iPhone only, from start-up on.
  sdk::IPlatformAccounts* _appleAuthManager = nullptr;
  // The signed-in user of the authentication service, or none.
  static std::optional<sdk::AuthUser> fUser;
  sdk::IAuth* auth = nullptr;
  GoogleConfiguration configuration;

  // Start-up: the quiet sign-in with the remembered platform, then the user the service remembers.
  virtual void InitPlatformLogin();
  // The interactive sign-in of a sign-in button.
  virtual void Login(LoginPlatformType type, UserCallback callback);
  // Signs in to the authentication service with a platform token: args are the token, then for Apple
  // the raw nonce and the authorization code.
  virtual void SignInFirebase(LoginPlatformType type, UserCallback callback, std::vector<std::string> args);
  // The authentication sign-in's completion.
  void HandleSignInWithUser(sdk::AccountStatus status, std::optional<sdk::AuthUser> user,
                            const UserCallback& callback);
  // Signs out of the authentication service. The remembered platform stays, so the next start-up
  // signs in quietly again.
  virtual void Logout();
  // Each frame: the Apple client delivers its results from here.
  virtual void Update();

  // A raw nonce of `length` characters of the nonce alphabet, from the secure random source. A
  // length of 0 or less throws std::invalid_argument.
  static std::string GenerateRandomString(int length);
  // The SHA-256 of the raw nonce's UTF-8 bytes, as 64 lower-case hexadecimal digits.
  static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
  // 64 distinct characters, so every byte below 64 picks one and the rest are skipped unbiased.
  static constexpr const char* NonceAlphabet =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

  // The member name ("None", "Google", ...); nullopt for any other text.
  static std::optional<LoginPlatformType> ParsePlatform(const std::string& text);
  static const char* PlatformName(LoginPlatformType type);

 private:
  using Life = std::weak_ptr<KvPlatformLoginProp*>;
  static KvPlatformLoginProp* Alive(const Life& life);
  void StartUpApple();
  void SocialLogin(UserCallback callback);
  // An Apple-ID credential's authentication sign-in: the Apple state follows its outcome.
  void SignInApple(const sdk::AccountResult& result, const std::string& rawNonce, UserCallback callback);

  PluginSystem& facade_;
  // Client answers may come after this object is gone; they check it is still here.
  std::shared_ptr<KvPlatformLoginProp*> life_;
};
