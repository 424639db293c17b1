/*
 * Checks that a TempFolder owns a new folder for its lifetime: its destructor removes the folder
 * with its content unless Keep was called, and removes nothing if none could be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

namespace fs = std::filesystem;
using engine::testing::LogCapture;
using engine::testing::TempFolder;

TEST(TempFolderTest, MakesAFreshFolderAndRemovesItWithItsContent) {
  // Outlives the inner scope, so the path can be tested after the destructor has run.
  fs::path made;
  {
    TempFolder a, b;
    made = a.path();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_NE(a.path(), b.path());
    fs::create_directories(made / "sub");
    // The temporary stream closes at the end of the statement, before the folder is removed.
    std::ofstream(made / "sub" / "file.txt") << "x";
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(TempFolderTest, KeptFolderStays) {
  fs::path made;
  {
    TempFolder t;
    made = t.path();
    t.Keep();
  }
  EXPECT_TRUE(fs::is_directory(made));
  // After Keep the clean-up falls to the test.
  fs::remove_all(made);
}

// A folder that cannot be made must not turn into removing whatever stands there instead.
TEST(TempFolderTest, WhenNoFolderCanBeMadeNothingIsRemoved) {
  TempFolder outer;
  const fs::path notAFolder = outer.path() / "plain-file";
  std::ofstream(notAFolder) << "keep me";
  // Starts after outer exists, so only the failure of inner is counted.
  LogCapture log;
  {
    TempFolder inner(notAFolder);
    EXPECT_TRUE(inner.path().empty());
  }
  EXPECT_TRUE(fs::is_regular_file(notAFolder));
  EXPECT_EQ(log.Warnings().size(), 1u) << log.All();
  EXPECT_EQ(log.Errors(), 0);
}
