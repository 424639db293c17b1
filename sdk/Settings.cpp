/*
 * Fills a Settings value from two JSON files, driven by two tables that pair a JSON name with the
 * string it sets. ReadObject turns a path into a JSON object or nothing, and Take copies one named
 * text out of it. The table a field stands in decides which file may set it. Every problem ends in
 * a warning or a silent skip, and the field stays empty.
 */
#include "sdk/Settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

// The member pointer lets one loop fill any of the strings, so a new setting needs a member and a
// table row but no parsing code.
struct Field {
  std::string_view name;
  std::string Settings::*member;
};

constexpr Field kPublicFields[] = {
    {"adRewardedUnitId", &Settings::adRewardedUnitId},
    {"adInterstitialUnitId", &Settings::adInterstitialUnitId},
    {"adPlatformName", &Settings::adPlatformName},
    {"storeAppId", &Settings::storeAppId},
    {"storePageUrl", &Settings::storePageUrl},
    {"oauthClientId", &Settings::oauthClientId},
    {"accountProviderId", &Settings::accountProviderId},
    {"nativePackageName", &Settings::nativePackageName},
    {"supportMail", &Settings::supportMail},
    {"gameName", &Settings::gameName},
};
// Moving a row from here to the public table would make the build settings an accepted source for
// that value.
constexpr Field kSecretFields[] = {
    {"adSdkKey", &Settings::adSdkKey},
    {"attributionDevKey", &Settings::attributionDevKey},
};

// The file's top-level object, or nullopt. Parse errors are reported without their text, which quotes
// the file's content (and the keys file holds secrets).
std::optional<Json> ReadObject(std::string_view path, std::string_view what, bool missingIsNormal) {
  if (path.empty()) return std::nullopt;
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) {
    // A keys file that is absent is passed over silently, but one that exists and cannot be read
    // still gets a warning.
    if (!missingIsNormal || engine::Files::Exists(path))
      engine::Debug::LogWarning("Settings: cannot read the " + std::string(what) + " (" + std::string(path) +
                                ")");
    return std::nullopt;
  }
  // The last argument turns exceptions off, so malformed text comes back as a discarded value. A
  // valid array or bare number parses, but is then refused by the object check.
  Json j = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Debug::LogWarning("Settings: the " + std::string(what) + " is not a JSON object (" +
                              std::string(path) + "); its values are ignored");
    return std::nullopt;
  }
  return j;
}

void Take(const Json& j, const Field& f, Settings& s, std::string_view what) {
  auto it = j.find(std::string(f.name));
  if (it == j.end()) return;
  // A value such as 123 or null is refused here, because get<std::string> would throw on it.
  if (!it->is_string()) {
    engine::Debug::LogWarning("Settings: \"" + std::string(f.name) + "\" in the " + std::string(what) +
                              " is not a text; ignored");
    return;
  }
  s.*f.member = it->get<std::string>();
}

}  // namespace

Settings Settings::Load() {
  std::string build;
  const std::string& assets = engine::detail::AssetsFolder();
  // With no assets folder the path stays empty, which makes ReadObject skip the file without a
  // warning.
  if (!assets.empty()) build = assets + "/" + std::string(BuildSettingsFile);
  // The keys name is passed bare, without a folder in front, unlike the build path. With no data
  // folder an empty path skips it.
  return Load(build, engine::detail::DataFolder().empty() ? std::string_view{} : KeysFile);
}

Settings Settings::Load(std::string_view buildSettingsPath, std::string_view keysPath) {
  Settings s;
  constexpr std::string_view build = "build settings";
  if (auto j = ReadObject(buildSettingsPath, build, false)) {
    for (const Field& f : kPublicFields) Take(*j, f, s, build);
    // This loop only warns, naming the field but not its value; nothing from it reaches s.
    for (const Field& f : kSecretFields)
      if (j->contains(std::string(f.name)))
        engine::Debug::LogWarning("Settings: \"" + std::string(f.name) +
                                  "\" is a secret and is read only from the keys file; the build settings' "
                                  "value is ignored");
  }
  constexpr std::string_view keys = "keys file";
  if (auto j = ReadObject(keysPath, keys, true))
    for (const Field& f : kSecretFields) Take(*j, f, s, keys);
  return s;
}

}  // namespace sdk
