/*
 * Exercises UserDataFiles on real files in the harness's data folder: building paths, telling
 * missing from damaged saves, replacing a file through a rename, keeping copies aside and deciding
 * when a backup is due. SaveWithMoney makes a small valid save and MoneyIn reads it back, so the
 * amount tells which version a path holds. Tests that use paths create their Harness first.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataFiles.h"
#include "data/player/UserData_generated.h"
#include "engine/platform/Files.h"
#include "engine/system/TimeSpan.h"
#include "engine/testing/Harness.h"

using Kestovar::UserDataFiles;

namespace {

using engine::Files;
using Status = UserDataFiles::ReadStatus;

std::vector<uint8_t> SaveWithMoney(const char* money) {
  flatbuffers::FlatBufferBuilder fbb;
  auto text = fbb.CreateString(money);
  Kestovar::Data::UserDataBuilder root(fbb);
  root.add_money(text);
  Kestovar::Data::FinishUserDataBuffer(fbb, root.Finish());
  return {fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()};
}

// Gives an empty string for a missing or damaged file without touching the buffer, so a comparison
// with an amount simply fails.
std::string MoneyIn(const std::string& path) {
  auto read = UserDataFiles::Read(path);
  return read.status == Status::Ok ? read.buffer->Root().money()->str() : "";
}

TEST(UserDataFilesTest, PathsSitInTheDataFolder) {
  engine::testing::Harness h;
  EXPECT_EQ(UserDataFiles::SavePath("Master.dat"), h.dataFolder() + "/Master.dat");
  EXPECT_EQ(UserDataFiles::BackupPath("Master.dat", "savebackup"), h.dataFolder() + "/Master.dat.savebackup");
  EXPECT_EQ(UserDataFiles::RestorePath("Master.dat"), h.dataFolder() + "/Master.dat.backup");
}

TEST(UserDataFilesTest, ReadTellsMissingDamagedAndWhole) {
  engine::testing::Harness h;
  const auto path = UserDataFiles::SavePath("Master.dat");
  EXPECT_EQ(UserDataFiles::Read(path).status, Status::Missing);

  const std::vector<uint8_t> three{1, 2, 3};
  ASSERT_TRUE(Files::WriteAllBytes(path, three));
  auto damaged = UserDataFiles::Read(path);
  EXPECT_EQ(damaged.status, Status::Damaged);
  EXPECT_FALSE(damaged.reason.empty());
  EXPECT_FALSE(damaged.buffer);

  // A file that exists with zero bytes counts as damaged, not missing.
  ASSERT_TRUE(Files::WriteAllBytes(path, std::vector<uint8_t>{}));
  EXPECT_EQ(UserDataFiles::Read(path).status, Status::Damaged);

  ASSERT_TRUE(UserDataFiles::Write(path, SaveWithMoney("77")));
  EXPECT_EQ(MoneyIn(path), "77");
}

TEST(UserDataFilesTest, AWriteCutBeforeTheRenameLeavesTheOldFileWhole) {
  engine::testing::Harness h;
  const auto path = UserDataFiles::SavePath("Master.dat");
  ASSERT_TRUE(UserDataFiles::Write(path, SaveWithMoney("100")));
  // The stub fails the way the system call does, returning -1 with errno set, so Write has to
  // report it and leave the target alone.
  engine::detail::SetRenameFunction([](const char*, const char*) {
    errno = EIO;
    return -1;
  });
  std::string error;
  EXPECT_FALSE(UserDataFiles::Write(path, SaveWithMoney("200"), &error));
  // An override left in place would make later writes fail as well.
  engine::detail::SetRenameFunction(nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(MoneyIn(path), "100");
}

TEST(UserDataFilesTest, KeepAsideNeverReplacesAnEarlierCopy) {
  engine::testing::Harness h;
  const auto path = UserDataFiles::SavePath("Master.dat");
  ASSERT_TRUE(UserDataFiles::Write(path, SaveWithMoney("1")));
  auto first = UserDataFiles::KeepAside(path, UserDataFiles::DamagedSuffix);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, path + ".damaged");
  ASSERT_TRUE(UserDataFiles::Write(path, SaveWithMoney("2")));
  auto second = UserDataFiles::KeepAside(path, UserDataFiles::DamagedSuffix);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, path + ".damaged.2");
  EXPECT_EQ(MoneyIn(*first), "1");
  EXPECT_EQ(MoneyIn(*second), "2");
  // KeepAside copies rather than moves, so the file at path can still be read afterwards.
  EXPECT_EQ(MoneyIn(path), "2");
}

TEST(UserDataFilesTest, BackupDue) {
  const int64_t s = engine::TimeSpan::TicksPerSecond;
  const int64_t now = 638'000'000'000'000'000;
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool due;
  };
  // A copy is due once now minus the stored time reaches the period: with 7200 s, an age one tick
  // short is not due and the exact age is. Absent, unparsable and future times count as due, so a
  // bad stamp cannot put off the backup for good.
  const Case cases[] = {
      {"absent", std::nullopt, true},
      {"just copied", std::to_string(now), false},
      {"a minute ago", std::to_string(now - 60 * s), false},
      {"a tick short of the period", std::to_string(now - 7200 * s + 1), false},
      {"exactly the period", std::to_string(now - 7200 * s), true},
      {"long ago", std::to_string(now - 100000 * s), true},
      {"not a number", std::string("yesterday"), true},
      {"empty", std::string(""), true},
      {"in the future", std::to_string(now + 10 * s), true},
  };
  for (const auto& c : cases) EXPECT_EQ(UserDataFiles::BackupDue(c.stored, now, 7200), c.due) << c.name;
}

}  // namespace
