/*
 * Checks the calls that pass through the native bridge: the device language for a new player, the
 * name of the native class and quitting the game. The first two run against the scripted bridge of
 * a bare harness, while the exit test boots a game and then swaps in the desktop bridge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Config.h"
#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "data/player/UserDataSystem.h"
#include "platform/KestovarNative.h"
#include "sdk/LocalNativeBridge.h"
#include "sdk/Services.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "tests/platform/PlatformGame.h"

namespace {

using Language = Kestovar::Config::Language;

TEST(KestovarNativeTest, ANewPlayersLanguageIsTheBridgesCodeWhenItNamesALanguageElseEnglish) {
  // A code must match exactly, including case and length: "KO" and "ja-JP" become English just as
  // the unlisted "fr" does.
  struct Case {
    const char* code;
    Language language;
  } cases[] = {{"ja", Language::ja}, {"tw", Language::tw}, {"ko", Language::ko}, {"ch", Language::ch},
               {"en", Language::en}, {"fr", Language::en}, {"KO", Language::en}, {"ja-JP", Language::en}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    GameHarness h;
    h.sdk().native().language = c.code;
    GameRoot root{Kestovar::app::ShippedEntries()};
    root.SetNativeLanguage();
    EXPECT_EQ(root.UserData().Language, c.language);
    ASSERT_FALSE(h.logs().empty());
    EXPECT_EQ(h.logs().back().message, std::string("cur Locale is ") + c.code);
  }
}

TEST(KestovarNativeTest, TheNativeClassIsNamedInThePackageOfTheBuildSettings) {
  GameHarness h;
  // The name starts out empty and is filled in by the first native call, so this check must come
  // before getLocaleCode.
  EXPECT_TRUE(KestovarNative::javaClass.empty());
  KestovarNative::getLocaleCode();
  EXPECT_EQ(KestovarNative::javaClass, sdk::Services::settings().nativePackageName + ".KestovarNative");
  EXPECT_FALSE(sdk::Services::settings().nativePackageName.empty());
}

TEST(KestovarNativeTest, TheExitConfirmationQuitsThroughTheBridgeAtTheEndOfThatFrame) {
  platform_test::PlatformGame game;
  ASSERT_TRUE(game.Boot());
  // The desktop's own bridge, which ends the run, in place of the scripted one.
  sdk::Backends backends;
  backends.native = std::make_shared<sdk::LocalNativeBridge>();
  sdk::Services::Install(backends, game.settings);
  game.h.PressBack();
  game.h.Step(2);
  ASSERT_EQ(game.messages->size(), 1u);
  ASSERT_TRUE(game.messages->back().onYes);
  game.messages->back().onYes();
  // Nothing may happen after 0.9 seconds, and the quit must follow within the next 0.2, so the
  // delay after the yes is about one second.
  game.h.StepSeconds(0.9);
  EXPECT_FALSE(game.h.quitRequested());
  EXPECT_TRUE(game.h.StepUntil([&] { return game.h.quitRequested(); }, 0.2));
}

}  // namespace
