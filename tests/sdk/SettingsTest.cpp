/*
 * Loads Settings from two places: public ids from BuildSettings.json in the assets folder and
 * secrets from keys.json in the data folder. The fixture points the engine's assets folder into
 * the temporary data folder, so a test writes the files it needs and then calls Load. Log output
 * is checked along with the fields, because a problem must be reported without showing a secret.
 */
#include <gtest/gtest.h>

#include "SdkFrames.h"
#include "engine/platform/DataFolders.h"
#include "sdk/Settings.h"

using namespace sdk;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets = frames.folder() / "assets";
    std::filesystem::create_directories(assets);
    engine::detail::SetAssetsFolder(assets.string());
  }
  // The assets folder is set outside the fixture's own objects. Left in place, it would send later
  // tests of the same process to this test's temporary folder.
  void TearDown() override { engine::detail::SetAssetsFolder({}); }
  // The name is relative to the data folder and must lead to the same place as the path given to
  // SetAssetsFolder.
  void WriteAsset(std::string_view text) { frames.Write("assets/BuildSettings.json", text); }
  SdkFrames frames;
  std::filesystem::path assets;
};

TEST_F(SettingsTest, PublicIdsFromTheBuildSettingsAndSecretsFromTheKeysFile) {
  WriteAsset(R"({"version": "1.0.0", "storeAppId": "1648203917", "storePageUrl": "https://store.example/app",
                 "nativePackageName": "com.example.game", "adPlatformName": "local", "adRewardedUnitId": "r1",
                 "adInterstitialUnitId": "i1", "oauthClientId": "oauth", "accountProviderId": "apple.com",
                 "supportMail": "help@example.com", "gameName": "Game"})");
  frames.Write("keys.json", R"({"adSdkKey": "ad-secret-123", "attributionDevKey": "attr-secret-456"})");
  Settings s = Settings::Load();
  EXPECT_EQ(s.storeAppId, "1648203917");
  EXPECT_EQ(s.storePageUrl, "https://store.example/app");
  EXPECT_EQ(s.nativePackageName, "com.example.game");
  EXPECT_EQ(s.adPlatformName, "local");
  EXPECT_EQ(s.adRewardedUnitId, "r1");
  EXPECT_EQ(s.adInterstitialUnitId, "i1");
  EXPECT_EQ(s.oauthClientId, "oauth");
  EXPECT_EQ(s.accountProviderId, "apple.com");
  EXPECT_EQ(s.supportMail, "help@example.com");
  EXPECT_EQ(s.gameName, "Game");
  EXPECT_EQ(s.adSdkKey, "ad-secret-123");
  EXPECT_EQ(s.attributionDevKey, "attr-secret-456");
  // With both files present and well formed, loading has nothing to warn about.
  EXPECT_EQ(frames.Count(engine::LogType::Warning), 0);
}

TEST_F(SettingsTest, SecretsInTheBuildSettingsAreIgnored) {
  WriteAsset(R"({"adSdkKey": "committed-secret", "storeAppId": "1"})");
  Settings s = Settings::Load();
  EXPECT_EQ(s.adSdkKey, "");
  EXPECT_EQ(s.storeAppId, "1");
  // The log must name the misplaced key, so that it can be found, but not its value.
  EXPECT_TRUE(frames.Logged("adSdkKey"));
  EXPECT_FALSE(frames.Logged("committed-secret"));
}

TEST_F(SettingsTest, ADamagedKeysFileNeverShowsItsContentInTheLog) {
  WriteAsset("{}");
  // The first two are broken JSON: a stray word and a missing pair of quotes. The last two parse
  // but have the wrong shape, a list as the whole file and a list as the value. Both kinds need
  // checking, as they fail at different points.
  for (const char* text : {R"({"adSdkKey": "leaky-secret-789" oops})", R"({"adSdkKey": leaky-secret-789})",
                           R"(["leaky-secret-789"])", R"({"adSdkKey": ["leaky-secret-789"]})"}) {
    SCOPED_TRACE(text);
    // Cleared for each text, so that the one warning expected below belongs to this round.
    frames.logs.Clear();
    frames.Write("keys.json", text);
    Settings s = Settings::Load();
    EXPECT_EQ(s.adSdkKey, "");
    EXPECT_EQ(frames.Count(engine::LogType::Warning), 1);
    // Searches for the beginning of the secret only, so a shortened excerpt in a message is caught
    // too.
    EXPECT_FALSE(frames.Logged("leaky"));
  }
}

TEST_F(SettingsTest, MissingFilesLeaveEmptyFields) {
  // The assets folder exists here but is empty, and no keys.json was written.
  Settings s = Settings::Load();
  EXPECT_EQ(s.storeAppId, "");
  EXPECT_EQ(s.adSdkKey, "");
  // The build settings belong to the build: their absence is worth a warning; the keys file's is not.
  EXPECT_EQ(frames.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(frames.Count(engine::LogType::Error), 0);
}

TEST_F(SettingsTest, TheShippedBuildSettingsHoldEveryPublicId) {
  // Replaces the fixture's folder with the real assets of the source tree; TearDown resets it as
  // usual. This test therefore fails when an id is dropped from the shipped file, not only when
  // the loading code changes.
  engine::detail::SetAssetsFolder(YUVANTRA_SOURCE_ASSETS);
  Settings s = Settings::Load();
  EXPECT_EQ(frames.Count(engine::LogType::Warning), 0);
  EXPECT_FALSE(s.storeAppId.empty());
  EXPECT_EQ(s.storePageUrl.rfind("https://", 0), 0u);
  EXPECT_FALSE(s.nativePackageName.empty());
  EXPECT_FALSE(s.adRewardedUnitId.empty());
  EXPECT_FALSE(s.adInterstitialUnitId.empty());
  EXPECT_FALSE(s.adPlatformName.empty());
  EXPECT_NE(s.supportMail.find('@'), std::string::npos);
  EXPECT_FALSE(s.gameName.empty());
  // The data folder is new and has no keys.json, so both secrets must stay empty.
  EXPECT_EQ(s.adSdkKey, "");
  EXPECT_EQ(s.attributionDevKey, "");
}

}  // namespace
