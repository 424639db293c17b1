/*
 * Derives a stable user id from a token's hash, keeps the signed-in user in memory and mirrors it
 * to a JSON file. Reading, signing in and signing out all go through Load first, which reads the
 * file once per object.
 */
#include "sdk/LocalAuth.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/system/Encoding.h"
#include "sdk/LocalFile.h"

namespace sdk {

std::string LocalAuth::UserIdOf(std::string_view token) {
  auto digest = engine::Sha256(engine::AsBytes(token));
  return "local-" + engine::ToHexLower(std::span<const uint8_t>(digest.data(), 8));
}

void LocalAuth::Load() const {
  if (loaded_) return;
  // Set before the read, so a missing or damaged file is not tried again on each call.
  loaded_ = true;
  auto j = LocalFile::ReadJson(FileName);
  if (!j) return;
  auto id = j->find("userId");
  if (id == j->end() || !id->is_string() || id->get<std::string>().empty()) {
    engine::Debug::LogWarning(std::string("LocalAuth: ") + FileName + " names no user; signed out");
    return;
  }
  AuthUser user{id->get<std::string>(), {}};
  if (auto name = j->find("displayName"); name != j->end() && name->is_string()) user.displayName = *name;
  user_ = std::move(user);
}

std::optional<AuthUser> LocalAuth::CurrentUser() const {
  Load();
  return user_;
}

void LocalAuth::SignInWithCredential(const Credential& credential,
                                     std::function<void(AccountStatus, std::optional<AuthUser>)> done) {
  // Loading now keeps a later Load from replacing the new user with the one on disk.
  Load();
  if (credential.token.empty()) {
    engine::Debug::LogWarning("LocalAuth: a credential without a token cannot sign in");
    if (done) answer_.Later([done = std::move(done)] { done(AccountStatus::Failed, std::nullopt); });
    return;
  }
  AuthUser user{UserIdOf(credential.token), "Local player"};
  // The user changes only when this answer runs: until then CurrentUser gives the former one, and
  // a dropped answer changes neither memory nor file.
  answer_.Later([this, user, done = std::move(done)] {
    user_ = user;
    if (!LocalFile::WriteJson(FileName, {{"userId", user.userId}, {"displayName", user.displayName}}))
      engine::Debug::LogWarning("LocalAuth: the sign-in holds for this run only");
    if (done) done(AccountStatus::Ok, user);
  });
}

void LocalAuth::SignOut() {
  Load();
  user_.reset();
  engine::Files::Delete(FileName);
}

}  // namespace sdk
