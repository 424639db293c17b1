// A design table nested 100,000 levels deep (the loader stops at 32), given to the executable
// itself: the content check names the table in one error line and exits with 1, the game starts
// with that table empty; neither crashes on the depth.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TempFolder.h"
#include "tests/reliability/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using reliabilitytest::Ran;
using reliabilitytest::RunCommand;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// The start-up asks a web server for the time before it loads the tables, and waits up to ten
// seconds for an answer. Through a proxy that refuses at once the answer comes at once, so a slow
// or missing network never decides how far one second of play gets.
const std::string kRefusedNetwork = "env https_proxy=http://127.0.0.1:9 http_proxy=http://127.0.0.1:9 ";

class NestedContentTest : public ::testing::Test {
 protected:
  NestedContentTest() {
    fs::copy(YUVANTRA_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    // The nesting in a cell of an otherwise good file, where a hand edit or a bad merge leaves it.
    constexpr int kDepth = 100000;
    std::ofstream out(assets / "tables" / "BattleStage.json", std::ios::trunc);
    out << R"({"table": "BattleStage", "key": ["stage_num", "stage_sub"], "rows": [{"stage_num": 1, "boss": )"
        << std::string(kDepth, '[') << std::string(kDepth, ']') << "}]}";
  }

  engine::testing::TempFolder temp;
  fs::path assets = temp.path() / "assets";
  const std::string nested = "BattleStage.json: nested deeper than 32 levels";
};

TEST_F(NestedContentTest, TheContentCheckNamesTheTableOnceAndFails) {
  const Ran ran = RunCommand(Quote(YUVANTRA_EXE) + " --validate-content --assets " + Quote(assets.string()));
  ASSERT_TRUE(ran.exited) << ran.output;
  EXPECT_EQ(ran.code, 1) << ran.output;
  EXPECT_EQ(Count(ran.output, nested), 1) << ran.output;
  EXPECT_EQ(Count(ran.output, "[[[["), 0) << "the value is not written out";
  EXPECT_NE(ran.output.find("content: "), std::string::npos) << ran.output;
}

TEST_F(NestedContentTest, TheGameStartsWithTheTableEmptyAndSaysWhy) {
  const fs::path data = temp.path() / "data";
  fs::create_directories(data);
  const Ran ran =
      RunCommand(kRefusedNetwork + Quote(YUVANTRA_EXE) + " --headless --seconds 1 --log error --data " +
                 Quote(data.string()) + " --assets " + Quote(assets.string()));
  ASSERT_TRUE(ran.exited) << ran.output;
  EXPECT_EQ(ran.code, 0) << ran.output;
  EXPECT_EQ(Count(ran.output, nested), 1) << ran.output;
}

}  // namespace
