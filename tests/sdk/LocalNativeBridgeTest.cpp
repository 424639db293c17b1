/*
 * Checks how LocalNativeBridge picks the game's language and how it ends the run. The language
 * comes from native.json in the data folder if that holds a usable setting, and otherwise from the
 * locale variables, read through a lookup function that the tests pass in so the real environment
 * plays no part. Exit is tested through frame hooks that note which phases still ran.
 */
#include <gtest/gtest.h>

#include <map>

#include "SdkFrames.h"
#include "sdk/LocalNativeBridge.h"

using namespace sdk;

namespace {

TEST(LocalNativeBridgeTest, MapsTheDesktopLocaleToTheGamesLanguages) {
  // For Chinese the script outranks the region: zh_HK gives "tw", but zh_Hans_HK gives "ch". The
  // whole language part must match, so kok and jam are not taken for ko and ja. Letter case does
  // not matter, as KO_kr shows.
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {
      {"ko_KR.UTF-8", "ko"}, {"ko", "ko"},
      {"ja_JP.UTF-8", "ja"}, {"zh_TW", "tw"},
      {"zh_HK.UTF-8", "tw"}, {"zh_Hant", "tw"},
      {"zh_Hant_TW", "tw"},  {"zh-TW", "tw"},
      {"zh_CN", "ch"},       {"zh_CN.GB18030", "ch"},
      {"zh_SG", "ch"},       {"zh", "ch"},
      {"zh_Hans_HK", "ch"},  {"fr_FR", "en"},
      {"en_US.UTF-8", "en"}, {"C", "en"},
      {"POSIX", "en"},       {"", "en"},
      {"kok_IN", "en"},      {"jam", "en"},
      {"de_DE@euro", "en"},  {"KO_kr", "ko"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(LocalNativeBridge::LanguageOfLocale(c.locale), c.code);
  }
}

TEST(LocalNativeBridgeTest, ReadsLcAllThenLcMessagesThenLang) {
  SdkFrames frames;
  struct Case {
    std::map<std::string, std::string> env;
    const char* code;
  } cases[] = {
      {{{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "zh_CN"}}, "ja"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "zh_CN"}}, "ko"},
      {{{"LANG", "zh_CN.UTF-8"}}, "ch"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Returns null for an unset name, as getenv does. The second case sets LC_ALL to an empty
    // text, which is passed over like an unset one.
    LocalNativeBridge bridge([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(bridge.GetLanguage(), c.code);
  }
}

TEST(LocalNativeBridgeTest, ADataFolderSettingForcesTheCode) {
  SdkFrames frames;
  LocalNativeBridge bridge([](const char*) -> const char* { return "ko_KR.UTF-8"; });
  frames.Write("native.json", R"({"language": "KO"})");
  // The setting is returned as written, in capitals, without going through the locale mapping.
  EXPECT_EQ(bridge.GetLanguage(), "KO");
  // The same bridge must notice the new file, so the setting cannot be kept from the first call. A
  // number is no usable code and the locale decides again.
  frames.Write("native.json", R"({"language": 3})");
  EXPECT_EQ(bridge.GetLanguage(), "ko");
  frames.Write("native.json", "{}");
  EXPECT_EQ(bridge.GetLanguage(), "ko");
}

}  // namespace

namespace {

TEST(LocalNativeBridgeTest, ExitEndsTheRunAtTheEndOfTheFrame) {
  SdkFrames frames;
  LocalNativeBridge bridge;
  std::vector<std::string> phases;
  frames.engine().AddFrameHook(engine::FramePhase::Update, [&] {
    phases.push_back("update " + std::to_string(frames.frame()));
    if (frames.frame() == 2) bridge.Exit();
  });
  frames.engine().AddFrameHook(engine::FramePhase::EndOfFrame,
                               [&] { phases.push_back("end " + std::to_string(frames.frame())); });
  frames.Step(2);
  EXPECT_TRUE(frames.engine().hasQuit());
  // After the quit a further step must run no hooks, so neither "update 3" nor "end 3" may appear.
  frames.Step();
  EXPECT_EQ(phases, (std::vector<std::string>{"update 1", "end 1", "update 2", "end 2"}));
}

}  // namespace
