#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"

// The test support's hand-over of a kept save to a new harness: the folder the save was kept in goes
// with it, but a save handed over from the machine's temporary folder itself leaves that folder be.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ReturningPlayersSave;
using Kestovar::testing::ShippedOptions;
namespace fs = std::filesystem;

TEST(BootFromSaveTest, TheKeptFolderGoesWithTheSave) {
  const std::string saved = ReturningPlayersSave();
  ASSERT_FALSE(saved.empty());
  const fs::path folder = fs::path(saved).parent_path();
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(fs::path(h.dataFolder()) / fs::path(saved).filename()));
}

TEST(BootFromSaveTest, ASaveStraightInTheTemporaryFolderTakesOnlyItselfAlong) {
  const std::string kept = ReturningPlayersSave();
  ASSERT_FALSE(kept.empty());
  const fs::path temp = fs::temp_directory_path();
  const std::string tag = "yuvantra-boot-from-save-" + std::to_string(::getpid());
  const fs::path loose = temp / (tag + "-" + fs::path(kept).filename().string());
  const fs::path neighbour = temp / (tag + "-neighbour");
  fs::copy_file(kept, loose, fs::copy_options::overwrite_existing);
  fs::remove_all(fs::path(kept).parent_path());
  std::ofstream(neighbour) << "another program's file";

  GameHarness h(ShippedOptions());
  EXPECT_TRUE(BootFromSave(h, loose.string()));
  EXPECT_FALSE(fs::exists(loose));
  EXPECT_TRUE(fs::exists(neighbour)) << "the temporary folder was emptied";
  EXPECT_TRUE(fs::is_directory(temp));
  std::error_code ignored;
  fs::remove(neighbour, ignored);
}

}  // namespace
