/*
 * Writes small pictures with PngWriter and checks what is left on disk, decoding the result with
 * ReadPng instead of relying on the return value alone. The tests share a fixture that makes a
 * folder named after the process before each test and deletes it afterwards. A refused write must
 * leave neither the target nor a .part file beside it.
 */
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PngFile.h"

namespace {

using engine::PngWriter;

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("yuvantra-png-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PngWriterTest, PixelsReadBackExactly) {
  // Every channel value in a 16 x 16 picture, so each row filter step wraps somewhere.
  const int w = 16, h = 16;
  std::vector<std::uint8_t> rgba(w * h * 4);
  // A row is 64 bytes, so i / 64 is the row number. Without it row 4 would repeat row 0, as 256 *
  // 37 is a multiple of 256.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 64) & 0xFF);
  std::string path = (dir_ / "shot.png").string();
  ASSERT_TRUE(PngWriter::Write(path, w, h, rgba));
  windowtest::PngImage img;
  ASSERT_TRUE(windowtest::ReadPng(path, img));
  EXPECT_EQ(img.width, w);
  EXPECT_EQ(img.height, h);
  EXPECT_EQ(img.rgba, rgba);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(PngWriterTest, ReplacesAnOlderFile) {
  std::string path = (dir_ / "shot.png").string();
  // The temporary stream closes at the end of the statement, so the old file is complete before
  // Write runs.
  std::ofstream(path) << "old";
  ASSERT_TRUE(PngWriter::Write(path, 1, 1, {1, 2, 3, 4}));
  windowtest::PngImage img;
  ASSERT_TRUE(windowtest::ReadPng(path, img));
  EXPECT_EQ(img.rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(PngWriterTest, RefusesWhatCannotBeWrittenAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::string path;
    int w, h;
    // 2 x 2 pixels need 16 bytes, so 12 are too few; the other cases have matching byte counts.
    std::size_t bytes;
  } cases[] = {{"too few pixels", (dir_ / "a.png").string(), 2, 2, 12},
               {"an empty picture", (dir_ / "b.png").string(), 0, 0, 0},
               {"a missing folder", (dir_ / "none" / "c.png").string(), 1, 1, 4}};
  for (const Case& c : cases) {
    EXPECT_FALSE(PngWriter::Write(c.path, c.w, c.h, std::vector<std::uint8_t>(c.bytes, 7))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.path + ".part")) << c.what;
  }
}

}  // namespace
