#pragma once
#include <string>
#include <string_view>

namespace sdk {

// Ids and keys of the outside clients. The non-secret ones come from the build settings in the assets
// folder; the secret ones (ad SDK key, attribution developer key) only from the untracked keys file in
// the data folder, and never reach the log.
struct Settings {
  std::string adSdkKey, adRewardedUnitId, adInterstitialUnitId, adPlatformName, attributionDevKey, storeAppId,
      storePageUrl, oauthClientId, accountProviderId, nativePackageName;
  // Where the players' support mail goes and the game's name it carries.
  std::string supportMail, gameName;

  static constexpr std::string_view BuildSettingsFile = "BuildSettings.json";  // in the assets folder
  static constexpr std::string_view KeysFile = "keys.json";                    // in the data folder

  // Reads both files of this run's folders. A missing or damaged file leaves its fields empty, with a
  // warning (the local backends need none of them).
  static Settings Load();
  // The same from explicit paths (a path may be empty to skip that file).
  static Settings Load(std::string_view buildSettingsPath, std::string_view keysPath);
};

}  // namespace sdk
