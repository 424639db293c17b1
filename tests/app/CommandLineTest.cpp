/*
 * Checks how the program's arguments become options, which input is refused with an error text,
 * and where data goes by default. The argument tests go through the Parse helper, which puts a
 * program name in front and calls ParseCommandLine. The last test calls DefaultDataFolder directly
 * and steers it through environment variables.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Parse(std::vector<const char*> args, Kestovar::app::CommandLine& cl, std::string& err) {
  // args is a copy, so the insertion leaves the caller's list alone and RefusesBadInput can still
  // print its own first argument.
  args.insert(args.begin(), "yuvantra");
  return Kestovar::app::ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), cl,
                                         err);
}

TEST(CommandLineTest, ReadsEveryOption) {
  Kestovar::app::CommandLine cl;
  std::string err;
  ASSERT_TRUE(Parse(
      {"--headless", "--seconds", "2.5", "--fps", "30", "--data", "/tmp/d", "--assets", "/tmp/a"}, cl, err))
      << err;
  EXPECT_TRUE(cl.headless);
  EXPECT_DOUBLE_EQ(cl.seconds, 2.5);
  EXPECT_EQ(cl.fps, 30);
  EXPECT_EQ(cl.dataFolder, "/tmp/d");
  EXPECT_EQ(cl.assetsFolder, "/tmp/a");
}

TEST(CommandLineTest, ValidateContentIsAFlag) {
  Kestovar::app::CommandLine cl;
  std::string err;
  ASSERT_TRUE(Parse({"--assets", "/tmp/a"}, cl, err)) << err;
  EXPECT_FALSE(cl.validateContent);
  // Parsed into the same cl, so the added flag accounts for the change from false to true.
  ASSERT_TRUE(Parse({"--validate-content", "--assets", "/tmp/a"}, cl, err)) << err;
  EXPECT_TRUE(cl.validateContent);
  EXPECT_EQ(cl.assetsFolder, "/tmp/a");
}

TEST(CommandLineTest, CheatsIsAFlagAndOffByDefault) {
  Kestovar::app::CommandLine cl;
  std::string err;
  ASSERT_TRUE(Parse({"--headless"}, cl, err)) << err;
  EXPECT_FALSE(cl.cheats);
  ASSERT_TRUE(Parse({"--cheats", "--headless"}, cl, err)) << err;
  EXPECT_TRUE(cl.cheats);
  EXPECT_TRUE(cl.headless);
}

TEST(CommandLineTest, RefusesBadInput) {
  // In order: an unknown option, a missing value, text and a negative number as seconds, a zero
  // and a fractional frame rate, an unknown log level, then a screenshot without a run length,
  // without a path and with an empty path.
  struct Case {
    std::vector<const char*> args;
  } cases[] = {{{"--bogus"}}, {{"--seconds"}}, {{"--seconds", "x"}}, {{"--seconds", "-1"}},
               {{"--fps", "0"}},  {{"--fps", "2.5"}}, {{"--log", "loud"}},
               {{"--screenshot", "a.png"}}, {{"--screenshot"}}, {{"--screenshot", "", "--seconds", "1"}}};
  for (auto& c : cases) {
    Kestovar::app::CommandLine cl;
    std::string err;
    EXPECT_FALSE(Parse(c.args, cl, err)) << c.args[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(CommandLineTest, ScreenshotGoesWithARunLength) {
  Kestovar::app::CommandLine cl;
  std::string err;
  ASSERT_TRUE(Parse({"--screenshot", "/tmp/shot.png", "--seconds", "2"}, cl, err)) << err;
  EXPECT_EQ(cl.screenshot, "/tmp/shot.png");
  EXPECT_DOUBLE_EQ(cl.seconds, 2);
  EXPECT_FALSE(cl.headless);
}

TEST(CommandLineTest, DataFolderFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/x", 1);
  EXPECT_EQ(Kestovar::app::DefaultDataFolder(), "/x/yuvantra");
  // Has to go before HOME is checked, because it comes first while it is set.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/h", 1);
  EXPECT_EQ(Kestovar::app::DefaultDataFolder(), "/h/.local/share/yuvantra");
}

}  // namespace
