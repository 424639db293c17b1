/*
 * Checks reading, writing, copying and deleting of files inside the data and assets folders, and
 * that a failed write leaves the old content whole. The fixture points the engine at two folders
 * under a temporary one, and the tests compare what Files reports with what plain streams find on
 * the disk. A write goes to a temporary file that is then renamed over the target, so replacing
 * the rename function is enough to break it off at the last moment.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Reads past Files on purpose, so that a test does not confirm the class by its own answers. A
// file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Also goes past Files, which allows it to place files outside the two folders; parent folders are
// created as needed.
void WriteText(const fs::path& p, std::string_view s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = tmp.path() / "data";
    assets = tmp.path() / "assets";
    // Only the assets folder is made here. The data folder is left for the first write to create,
    // which one test relies on.
    fs::create_directories(assets);
    engine::detail::SetDataFolder(data.string());
    engine::detail::SetAssetsFolder(assets.string());
  }
  void TearDown() override {
    // The rename function and both folders are global settings, so they are cleared to keep a
    // replaced one from reaching the next test.
    engine::detail::SetRenameFunction({});
    engine::detail::SetDataFolder({});
    engine::detail::SetAssetsFolder({});
  }
  // Names only, in whatever order the system lists them, so the tests compare it just for folders
  // with a single file.
  std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    return out;
  }
  engine::testing::TempFolder tmp;
  fs::path data, assets;
  engine::testing::LogCapture log;
};

TEST_F(FilesTest, RelativeNameIsWrittenInTheDataFolderWhichIsCreatedOnFirstUse) {
  ASSERT_FALSE(fs::exists(data));
  auto payload = Bytes("save bytes");
  std::string error;
  ASSERT_TRUE(Files::WriteAllBytes("Master.dat", payload, &error)) << error;
  EXPECT_EQ(ReadText(data / "Master.dat"), "save bytes");
  EXPECT_EQ(Files::DataPath("Master.dat"), (data / "Master.dat").string());
  EXPECT_EQ(Files::ReadAllBytes("Master.dat"), payload);
  EXPECT_EQ(Files::ReadAllBytes(Files::DataPath("Master.dat")), payload);
  EXPECT_EQ(Files::Size("Master.dat"), 10);
  EXPECT_TRUE(Files::Exists("Master.dat"));
  EXPECT_EQ(FilesIn(data), std::vector<fs::path>{"Master.dat"});  // no temporary left behind
}

TEST_F(FilesTest, MissingAndEmptyFilesReadDifferently) {
  EXPECT_EQ(Files::ReadAllBytes("none.dat"), std::nullopt);
  EXPECT_EQ(Files::Size("none.dat"), std::nullopt);
  EXPECT_FALSE(Files::Exists("none.dat"));
  // An empty file is a valid result: the read gives a value without bytes, while a file that does
  // not exist gives no value.
  ASSERT_TRUE(Files::WriteAllBytes("empty.dat", {}));
  auto empty = Files::ReadAllBytes("empty.dat");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(Files::Size("empty.dat"), 0);
}

TEST_F(FilesTest, WriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(Files::WriteAllBytes("Master.dat", Bytes("old complete save")));
  // Fails the way the system call does, with -1 and errno set, after the temporary has been
  // written.
  engine::detail::SetRenameFunction([](const char*, const char*) {
    errno = EIO;
    return -1;
  });
  std::string error;
  EXPECT_FALSE(Files::WriteAllBytes("Master.dat", Bytes("new"), &error));
  // The message must name the file concerned.
  EXPECT_NE(error.find("Master.dat"), std::string::npos) << error;
  EXPECT_EQ(ReadText(data / "Master.dat"), "old complete save");
  EXPECT_EQ(FilesIn(data), std::vector<fs::path>{"Master.dat"});  // the temporary was removed
  EXPECT_FALSE(log.Warnings().empty());

  // A first write that fails leaves nothing at all.
  EXPECT_FALSE(Files::WriteAllBytes("fresh.dat", Bytes("x")));
  EXPECT_FALSE(fs::exists(data / "fresh.dat"));

  engine::detail::SetRenameFunction({});
  EXPECT_TRUE(Files::WriteAllBytes("Master.dat", Bytes("new")));
  EXPECT_EQ(ReadText(data / "Master.dat"), "new");
}

TEST_F(FilesTest, OnlyTheTemporariesOfTheFilesWritesAreRemoved) {
  WriteText(data / "prefs.json", "whole");
  // The names that count are the target's name, ".tmp", digits, an underscore and digits up to the
  // end. The names in the next list each break one part of this, such as "tmp12" without the
  // underscore, or belong to another file.
  const char* left[] = {"prefs.json.tmp4242_0", "prefs.json.tmp1_17"};
  const char* kept[] = {"prefs.json.tmp",         "prefs.json.tmp12",    "prefs.json.tmpx_1",
                        "prefs.json.tmp1_",       "prefs.json.bad",      "other.json.tmp4242_0",
                        "prefs.json.tmp1_2.keep", "Master.dat.tmp4242_0"};
  for (const char* name : left) WriteText(data / name, "half");
  for (const char* name : kept) WriteText(data / name, "mine");
  fs::create_directories(data / "prefs.json.tmp9_9");  // a folder is never removed
  // Two files match; the folder matches by name as well but is neither counted nor removed.
  EXPECT_EQ(Files::RemoveInterruptedWrites("prefs.json"), 2);
  for (const char* name : left) EXPECT_FALSE(fs::exists(data / name)) << name;
  for (const char* name : kept) EXPECT_EQ(ReadText(data / name), "mine") << name;
  EXPECT_TRUE(fs::is_directory(data / "prefs.json.tmp9_9"));
  EXPECT_EQ(ReadText(data / "prefs.json"), "whole");
  EXPECT_EQ(Files::RemoveInterruptedWrites("prefs.json"), 0);
  // A path outside the data folder yields 0, like a name with nothing to remove.
  EXPECT_EQ(Files::RemoveInterruptedWrites("../outside.json"), 0);
}

TEST_F(FilesTest, AnUnsyncedWriteStillReplacesTheFileWholeAndStaysInTheDataFolder) {
  ASSERT_TRUE(Files::WriteAllBytesUnsynced("analytics.log", Bytes("first line\n")));
  ASSERT_TRUE(Files::WriteAllBytesUnsynced("analytics.log", Bytes("first line\nsecond line\n")));
  EXPECT_EQ(ReadText(data / "analytics.log"), "first line\nsecond line\n");
  EXPECT_EQ(FilesIn(data), std::vector<fs::path>{"analytics.log"});

  engine::detail::SetRenameFunction([](const char*, const char*) {
    errno = EIO;
    return -1;
  });
  // Skipping the sync must not skip the rename: a failure still keeps the two complete lines and
  // leaves no temporary.
  EXPECT_FALSE(Files::WriteAllBytesUnsynced("analytics.log", Bytes("lost")));
  EXPECT_EQ(ReadText(data / "analytics.log"), "first line\nsecond line\n");
  EXPECT_EQ(FilesIn(data), std::vector<fs::path>{"analytics.log"});
  engine::detail::SetRenameFunction({});

  std::string error;
  EXPECT_FALSE(Files::WriteAllBytesUnsynced((tmp.path() / "outside.log").string(), Bytes("x"), &error));
  EXPECT_FALSE(fs::exists(tmp.path() / "outside.log"));
  EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, WriteFailingBeforeTheTemporaryIsMadeReportsTheReason) {
  fs::create_directories(data / "Master.dat");  // a folder where the file should be
  std::string error;
  EXPECT_FALSE(Files::WriteAllBytes("Master.dat", Bytes("x"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(data / "Master.dat"));
  EXPECT_EQ(Files::ReadAllBytes("Master.dat"), std::nullopt);
}

TEST_F(FilesTest, PathsLeavingTheFoldersAreRefused) {
  WriteText(tmp.path() / "outside.txt", "secret");
  WriteText(tmp.path() / "data2" / "x", "sibling");
  WriteText(assets / "tables" / "t.json", "{}");
  fs::create_directories(data);
  // What a path should allow: both in the data folder, reading alone in the assets folder, and
  // neither elsewhere.
  struct Case {
    std::string path;
    bool readable;
    bool writable;
  };
  // Paths are judged after ".." has been resolved, so a detour that ends inside is accepted. The
  // explicit length of 25 keeps the zero byte and the text behind it in the string, 6 + 1 + 18
  // characters; a plain literal would end at "ok.dat".
  const Case cases[] = {
      {"../outside.txt", false, false},
      {"sub/../../outside.txt", false, false},
      {(tmp.path() / "outside.txt").string(), false, false},
      {(tmp.path() / "data2" / "x").string(), false, false},  // shares the data folder's name as a prefix
      {"/etc/passwd", false, false},
      {"", false, false},
      {std::string("ok.dat\0/../../outside.txt", 25), false, false},
      {"sub/../inside.dat", true, true},
      {(data / "inside.dat").string(), true, true},
      {(assets / "tables" / "t.json").string(), true, false},
      {"../assets/tables/t.json", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A path that is also writable is not read here, since its file does not exist until the write
    // below.
    if (c.readable && !c.writable) {
      EXPECT_TRUE(Files::ReadAllBytes(c.path).has_value());
    } else if (!c.readable) {
      // Cleared for each case, so the warning found must come from this path.
      log.Clear();
      EXPECT_FALSE(Files::ReadAllBytes(c.path).has_value());
      EXPECT_FALSE(Files::Exists(c.path));
      EXPECT_FALSE(log.Warnings().empty());
    }
    std::string error;
    EXPECT_EQ(Files::WriteAllBytes(c.path, Bytes("w"), &error), c.writable) << error;
    // For writable paths this removes the file just written, so the next case starts without it.
    // For the others it must refuse, and the contents checked after the loop show that nothing was
    // touched.
    EXPECT_EQ(Files::Delete(c.path), c.writable);
  }
  EXPECT_EQ(ReadText(tmp.path() / "outside.txt"), "secret");
  EXPECT_EQ(ReadText(tmp.path() / "data2" / "x"), "sibling");
  EXPECT_EQ(ReadText(assets / "tables" / "t.json"), "{}");
  EXPECT_FALSE(Files::Copy("../outside.txt", "stolen.txt"));
  EXPECT_FALSE(Files::Move("../outside.txt", "stolen.txt"));
  EXPECT_FALSE(fs::exists(data / "stolen.txt"));
}

TEST_F(FilesTest, CopyMoveAndDelete) {
  ASSERT_TRUE(Files::WriteAllBytes("Master.dat", Bytes("save")));
  ASSERT_TRUE(Files::Copy("Master.dat", ".savebackup"));
  EXPECT_EQ(ReadText(data / ".savebackup"), "save");

  std::string error;
  EXPECT_FALSE(Files::Copy("missing.dat", "copy.dat", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(data / "copy.dat"));

  ASSERT_TRUE(Files::WriteAllBytes("Master.dat", Bytes("damaged")));
  ASSERT_TRUE(Files::Move("Master.dat", ".savebackup"));  // replaces the target
  EXPECT_FALSE(fs::exists(data / "Master.dat"));
  EXPECT_EQ(ReadText(data / ".savebackup"), "damaged");
  // The move took the source away, so moving it a second time fails.
  EXPECT_FALSE(Files::Move("Master.dat", "again.dat", &error));

  EXPECT_TRUE(Files::Delete(".savebackup"));
  EXPECT_FALSE(fs::exists(data / ".savebackup"));
  // Deleting asks for the file to be absent, so a name that is already gone counts as success.
  EXPECT_TRUE(Files::Delete(".savebackup"));  // already gone
}

TEST_F(FilesTest, WithoutADataFolderRelativeNamesAreRefused) {
  engine::detail::SetDataFolder({});
  EXPECT_FALSE(Files::WriteAllBytes("Master.dat", Bytes("x")));
  // This looks in the working directory: without a data folder a relative name must not end up
  // there.
  EXPECT_FALSE(fs::exists("Master.dat"));
  EXPECT_FALSE(log.Warnings().empty());
}

}  // namespace
