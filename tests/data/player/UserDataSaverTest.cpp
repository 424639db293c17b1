/*
 * Checks when UserDataSaver writes the save, when it refreshes the backup, and which file a load
 * takes. Save(false) starts a short wait that frames count down, Save(true) writes at once, and
 * sixty seconds of play force a save. Loading prefers the restore file, then the save, then the
 * backup, and starts a new player if none can be read, keeping damaged files aside. isSafeData
 * gates the writes. SaveFixture supplies the clock, frames, write counters and failure switch,
 * while the engine test drives a real UserDataSystem with scaled time.
 */
#include <gtest/gtest.h>

#include "data/player/AttendanceData.h"
#include "data/player/DungeonData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserData_generated.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/Harness.h"
#include "tests/data/player/CustomSave.h"
#include "tests/data/player/SaveFixture.h"

using Kestovar::UserDataFiles;

namespace {

class UserDataSaverTest : public SaveFixture {};

// The wait is 0.3 s and the sum passes it on frame 3 with 0.375, yet the write comes on frame 4:
// the limit is tested against the time gathered before the current frame.
TEST_F(UserDataSaverTest, ADeferredSaveWritesOnTheFourthFrameOfAnEighthOfASecond) {
  user().Save(false);
  const float expected[] = {0.125f, 0.25f, 0.375f};
  for (float e : expected) {
    Frames(1);
    EXPECT_FLOAT_EQ(user().deltaTime, e);
    EXPECT_EQ(SaveWrites(), 0);
  }
  Frames(1);
  EXPECT_EQ(SaveWrites(), 1);
  EXPECT_FALSE(user().saving);
  // Further frames write nothing, since one request gives one write.
  Frames(8);
  EXPECT_EQ(SaveWrites(), 1);
}

TEST_F(UserDataSaverTest, ASecondRequestRestartsTheWaitAndOneWriteFollows) {
  user().Save(false);
  Frames(2);
  // Two frames had gathered 0.25 s. The new request starts again from zero, so frames 3 to 5 reach
  // 0.375 and frame 6 writes; without the restart the write would have come on frame 4.
  user().Save(false);
  Frames(3);
  EXPECT_EQ(SaveWrites(), 0);
  Frames(1);  // frame 6
  EXPECT_EQ(SaveWrites(), 1);
  Frames(10);
  EXPECT_EQ(SaveWrites(), 1);
}

TEST_F(UserDataSaverTest, AnImmediateSaveWritesAtOnceAndThePendingOneStillWrites) {
  user().Save(false);
  Frames(1);
  user().Save(true);
  EXPECT_EQ(SaveWrites(), 1);
  // The immediate write does not cancel the waiting request, which still writes on the fourth
  // frame after it was made.
  EXPECT_TRUE(user().saving);
  Frames(3);
  EXPECT_EQ(SaveWrites(), 2);
}

TEST_F(UserDataSaverTest, TheSaveIsForcedAfterSixtySecondsOfPlay) {
  // 479 frames make 59.875 s, one step short of the limit.
  Frames(479);
  EXPECT_FALSE(user().saving);
  Frames(1);  // 480 x 0.125 = 60 s
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(SaveWrites(), 0);
  // From the constructor's wait of 0 the debounce still runs its 0.3 s.
  Frames(3);
  EXPECT_EQ(SaveWrites(), 0);
  Frames(1);
  EXPECT_EQ(SaveWrites(), 1);
  // The write sets the play-time count back to zero, so the next forced save is a full minute
  // away.
  EXPECT_FLOAT_EQ(user().lastSaveTime, 0);
}

TEST_F(UserDataSaverTest, AfterADeferredSaveTheForcedOneWritesOnTheNextFrame) {
  user().Save(false);
  Frames(4);
  ASSERT_EQ(SaveWrites(), 1);
  // Counting starts anew at the write four frames in, so these 479 frames again stop at 59.875 s.
  Frames(479);
  EXPECT_FALSE(user().saving);
  Frames(1);
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(SaveWrites(), 1);
  // The last wait already ran out, so nothing holds the forced save back.
  Frames(1);
  EXPECT_EQ(SaveWrites(), 2);
}

TEST_F(UserDataSaverTest, NothingIsWrittenWhileTheDataIsUnsafe) {
  user().isSafeData = false;
  user().Save(true);
  user().Save(false);
  // 600 frames make 75 s, enough for both the deferred and the forced save, so the flag must hold
  // back each of them. The count keeps growing because no write resets it.
  Frames(600);
  EXPECT_EQ(SaveWrites(), 0);
  EXPECT_FALSE(engine::Files::Exists(SavePath()));
  EXPECT_GT(user().lastSaveTime, 60);
}

TEST_F(UserDataSaverTest, TheBackupCopyFollowsTheStoredTime) {
  ASSERT_FALSE(engine::Preferences::HasKey("LAST_BACKUP_TIME"));
  user().Save(true);
  EXPECT_EQ(SaveWrites(), 1);
  EXPECT_EQ(BackupWrites(), 1);
  EXPECT_EQ(engine::Preferences::GetString("LAST_BACKUP_TIME"), std::to_string(now.Ticks()));
  EXPECT_EQ(Bytes(BackupPath()), Bytes(SavePath()));
  // Keeps the time of the first copy, since now moves on below and the period runs from the copy,
  // not from the latest save.
  const auto copied = now;

  Advance(60);
  user().Save(true);
  EXPECT_EQ(SaveWrites(), 2);
  EXPECT_EQ(BackupWrites(), 1);

  // At 7199 s the copy is still fresh and at 7200 s it is due. The save itself is written each
  // time: at 0, 60, 7199 and 7200 s, which makes four.
  now = copied.AddSeconds(7199);
  user().Save(true);
  EXPECT_EQ(BackupWrites(), 1);
  now = copied.AddSeconds(7200);
  user().Save(true);
  EXPECT_EQ(SaveWrites(), 4);
  EXPECT_EQ(BackupWrites(), 2);
  EXPECT_EQ(engine::Preferences::GetString("LAST_BACKUP_TIME"), std::to_string(now.Ticks()));
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(UserDataSaverTest, AStoredTimeThatIsNoNumberOrInTheFutureCountsAsAbsent) {
  // The order matters. "soon" is tried while there is no backup; with a good one in place it would
  // only renew the stamp, as the next test shows. The future time comes second, when a copy
  // exists, and still causes a new one.
  for (std::string stored : {std::string("soon"), std::to_string(now.AddSeconds(3600).Ticks())}) {
    engine::Preferences::SetString("LAST_BACKUP_TIME", stored);
    const int before = BackupWrites();
    user().Save(true);
    EXPECT_EQ(BackupWrites(), before + 1) << stored;
    EXPECT_EQ(engine::Preferences::GetString("LAST_BACKUP_TIME"), std::to_string(now.Ticks()));
  }
}

TEST_F(UserDataSaverTest, AGoodBackupOfUnknownAgeIsKeptForAWholePeriod) {
  user().Save(true);
  const auto older = Bytes(BackupPath());
  Advance(60);
  // Makes the next saves differ from the backup, so equal bytes below prove that the copy was left
  // alone.
  user().Cash.Value(77);
  for (std::string stored : {std::string("<lost>"), std::string("soon")}) {
    SCOPED_TRACE(stored);
    // The preferences were set aside or their stamp damaged: how old the copy is, nobody knows.
    if (stored == "<lost>")
      engine::Preferences::DeleteKey("LAST_BACKUP_TIME");
    else
      engine::Preferences::SetString("LAST_BACKUP_TIME", stored);
    const int before = BackupWrites();
    user().Save(true);
    EXPECT_EQ(BackupWrites(), before);
    EXPECT_EQ(Bytes(BackupPath()), older);
    // The unknown age is replaced by the present time, so a full 7200 s must pass before this
    // backup is overwritten.
    EXPECT_EQ(engine::Preferences::GetString("LAST_BACKUP_TIME"), std::to_string(now.Ticks()));
  }
  Advance(7200);
  user().Save(true);
  EXPECT_NE(Bytes(BackupPath()), older);
  EXPECT_EQ(Bytes(BackupPath()), Bytes(SavePath()));
}

TEST_F(UserDataSaverTest, AnErrorLoggedThisRunStopsTheBackupCopyOnly) {
  engine::Debug::LogError("something broke");
  user().Save(true);
  EXPECT_EQ(SaveWrites(), 1);
  EXPECT_EQ(BackupWrites(), 0);
  EXPECT_FALSE(engine::Preferences::HasKey("LAST_BACKUP_TIME"));
  // The notice must be a plain log entry; the loop below checks its type, since the text alone
  // would not show it.
  ASSERT_EQ(log.CountContaining("Error Log is Larger than 0"), 1);
  for (const auto& e : log.entries) {
    if (e.message == "Error Log is Larger than 0") {
      EXPECT_EQ(e.type, engine::LogType::Log);
    }
  }
}

TEST_F(UserDataSaverTest, ARefusedWriteIsLoggedKeepsTheOldFileAndRetriesNextFrame) {
  user().Cash.Value(5);
  user().Save(true);
  const auto good = Bytes(SavePath());
  user().Cash.Value(9);
  failWrites = true;
  user().Save(false);
  // The wait ends on the fourth frame and the write fails. The request stays pending and the old
  // file keeps its bytes.
  Frames(4);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(Bytes(SavePath()), good);
  // Five more failing tries add no second error, and the first frame after writes work again
  // succeeds with the latest cash.
  Frames(5);
  EXPECT_EQ(log.Errors(), 1);  // once per run of failures
  failWrites = false;
  Frames(1);
  EXPECT_FALSE(user().saving);
  auto read = UserDataFiles::Read(SavePath());
  ASSERT_EQ(read.status, UserDataFiles::ReadStatus::Ok);
  EXPECT_EQ(read.buffer->Root().cash(), 9);
}

TEST_F(UserDataSaverTest, AnImmediateSaveThatFailsIsRetriedNextFrame) {
  failWrites = true;
  user().Save(true);
  EXPECT_TRUE(user().saving);
  failWrites = false;
  // One frame is enough here: a retry does not go through the 0.3 s wait of a deferred save.
  Frames(1);
  EXPECT_EQ(SaveWrites(), 1);
  EXPECT_FALSE(user().saving);
}

TEST_F(UserDataSaverTest, UploadIsRefusedWhileUnsafeOrWhenTheSaveDoesNotVerify) {
  std::string why;
  EXPECT_FALSE(saver().CanUpload(&why));  // nothing saved yet
  user().Save(true);
  EXPECT_TRUE(saver().CanUpload(&why));
  user().isSafeData = false;
  EXPECT_FALSE(saver().CanUpload(&why));
  EXPECT_FALSE(why.empty());
  user().isSafeData = true;
  // The file is changed behind the saver's back, so CanUpload has to check what is on disk and not
  // rely on the last write having succeeded.
  Put(SavePath(), {1, 2, 3});
  EXPECT_FALSE(saver().CanUpload(&why));
  EXPECT_NE(why.find("damaged"), std::string::npos);
}

// Saves are told apart by their cash. CashOn gives -1 for a file that cannot be read, which keeps
// it distinct from the 0 of a new player.
class UserDataSaverLoadTest : public SaveFixture {
 protected:
  std::vector<uint8_t> WithCash(int cash, std::set<std::string> omit = {}) {
    CustomSave save;
    save.cash = cash;
    save.omit = std::move(omit);
    return save.Build();
  }
  int CashOn(const std::string& path) {
    auto read = UserDataFiles::Read(path);
    return read.status == UserDataFiles::ReadStatus::Ok ? read.buffer->Root().cash() : -1;
  }
};

TEST_F(UserDataSaverLoadTest, AFileWithoutARequiredTableIsDamagedAndTheBackupIsRead) {
  for (const char* field :
       {"money", "optiondata", "questdata", "upgrade", "flyadsdata", "boostdata", "farmdatas", "eradatas"}) {
    SCOPED_TRACE(field);
    Put(SavePath(), WithCash(5, {field}));
    Put(BackupPath(), WithCash(7));
    // Removes the copy kept by the previous round; otherwise the existence check below would pass
    // without this round having kept anything.
    engine::Files::Delete(SavePath() + ".damaged");
    user().Load();
    EXPECT_TRUE(user().isSafeData);
    EXPECT_EQ(user().Cash.Value(), 7);
    // Master.dat now holds the backup's contents; the damaged file is kept.
    EXPECT_EQ(CashOn(SavePath()), 7);
    EXPECT_TRUE(engine::Files::Exists(SavePath() + ".damaged"));
    EXPECT_FALSE(saver().saveUnreadable);
  }
}

TEST_F(UserDataSaverLoadTest, OptionalTablesMayBeMissing) {
  // With the dungeon table missing, the remaining time must come from this defined value and the
  // wave must start at 1.
  Define("daily_dungeon_admission_time", 900);
  Put(SavePath(), WithCash(5, {"attdata", "dungeondata", "subjugation"}));
  user().Load();
  EXPECT_TRUE(user().isSafeData);
  EXPECT_EQ(user().Cash.Value(), 5);
  const auto& dungeon = *mode().DungeonData();
  EXPECT_EQ(dungeon.RemainTime.Value(), 900);
  EXPECT_EQ(dungeon.Wave.Value(), 1);
  EXPECT_FALSE(dungeon.AddTimeChance.Value());
  EXPECT_EQ(mode().AttendanceData()->attCount, 0);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(UserDataSaverLoadTest, TheRestoreFileIsReadFirstThenWrittenBackAndDropped) {
  Put(SavePath(), WithCash(5));
  Put(RestorePath(), WithCash(11));
  user().Load();
  EXPECT_EQ(user().Cash.Value(), 11);
  EXPECT_TRUE(user().isSafeData);
  EXPECT_FALSE(engine::Files::Exists(RestorePath()));
  EXPECT_EQ(CashOn(SavePath()), 11);
  // The next start reads Master.dat.
  user().Cash.Value(0);
  user().Load();
  EXPECT_EQ(user().Cash.Value(), 11);
}

TEST_F(UserDataSaverLoadTest, TheRestoreFileStaysWhileTheSaveCannotBeWritten) {
  Put(SavePath(), WithCash(5));
  Put(RestorePath(), WithCash(11));
  failWrites = true;
  user().Load();
  EXPECT_EQ(user().Cash.Value(), 11);
  // The restore file is dropped only after its contents have reached the save; deleting it earlier
  // would lose the 11 when the write fails.
  EXPECT_TRUE(engine::Files::Exists(RestorePath()));
  EXPECT_EQ(CashOn(SavePath()), 5);
}

TEST_F(UserDataSaverLoadTest, ADamagedRestoreFileIsSetAsideAndTheSaveIsRead) {
  Put(SavePath(), WithCash(5));
  Put(RestorePath(), {9, 9, 9});
  user().Load();
  EXPECT_EQ(user().Cash.Value(), 5);
  EXPECT_TRUE(user().isSafeData);
  EXPECT_FALSE(engine::Files::Exists(RestorePath()));
  // The unreadable restore file is moved to a name of its own with its bytes intact, and the next
  // load no longer meets it.
  EXPECT_EQ(Bytes(RestorePath() + ".bad"), (std::vector<uint8_t>{9, 9, 9}));
  EXPECT_EQ(CashOn(SavePath()), 5);
}

TEST_F(UserDataSaverLoadTest, WhenSaveAndBackupFailTheGameStartsFreshAndKeepsThem) {
  const std::vector<uint8_t> damaged{1, 2, 3};
  Put(SavePath(), damaged);
  // This backup passes the structural check but lacks a required table, so both ways of being
  // damaged are covered.
  Put(BackupPath(), WithCash(3, {"money"}));
  // Leftover values that the fresh start must clear: cash back to 0 and the hero slot back to -1.
  user().Cash.Value(99);
  stage().HeroSlot.Set(0, 42);
  user().Load();
  EXPECT_TRUE(saver().saveUnreadable);
  EXPECT_TRUE(user().isSafeData);
  EXPECT_EQ(user().Cash.Value(), 0);
  EXPECT_EQ(stage().HeroSlot[0], -1);
  EXPECT_TRUE(stage().BarracksState.empty());  // start-up sees a new player
  EXPECT_EQ(Bytes(SavePath() + ".damaged"), damaged);
  EXPECT_TRUE(engine::Files::Exists(BackupPath() + ".damaged"));
  user().Save(true);
  EXPECT_EQ(CashOn(SavePath()), 0);
  EXPECT_EQ(Bytes(SavePath() + ".damaged"), damaged);
}

TEST_F(UserDataSaverLoadTest, ADamagedSaveWithoutBackupThatCannotBeKeptIsNeverOverwritten) {
  const std::vector<uint8_t> damaged{1, 2, 3};
  Put(SavePath(), damaged);
  failWrites = true;  // the copy aside fails too
  user().Load();
  failWrites = false;
  // Neither a readable file nor a kept copy exists, so isSafeData stays false. The save below is
  // then refused even though writes work again, and the player's only file survives.
  EXPECT_FALSE(user().isSafeData);
  user().Save(true);
  EXPECT_EQ(Bytes(SavePath()), damaged);
}

TEST_F(UserDataSaverLoadTest, DamagedCopiesOfARealSaveNeverCrashTheLoader) {
  user().Cash.Value(123);
  mode().Money().Value(engine::BigInteger(456789));
  stage().HeroSlot.Set(1, 10101);
  user().Tutorial = {"1", "2"};
  user().Save(true);
  const auto real = Bytes(SavePath());
  ASSERT_FALSE(real.empty());
  // The intact save serves as the backup, so a damaged copy that the loader refuses still has
  // something to fall back on.
  Put(BackupPath(), real);

  uint32_t x = 88172645u;
  auto next = [&x] {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    return x;
  };
  std::vector<std::vector<uint8_t>> copies;
  // Prefixes at every seventh length, starting with the empty one.
  for (size_t n = 0; n < real.size(); n += 7)
    copies.emplace_back(real.begin(), real.begin() + static_cast<long>(n));
  for (int i = 0; i < 300; ++i) {
    auto copy = real;
    const int flips = 1 + static_cast<int>(next() % 4);
    // One to four single-bit flips at random places. The fixed seed repeats them on each run, so a
    // failing copy can be found again.
    for (int f = 0; f < flips; ++f) copy[next() % copy.size()] ^= static_cast<uint8_t>(1u << (next() % 8));
    copies.push_back(std::move(copy));
  }
  // Every copy goes through the verifier and the reader; a few through the whole loader.
  for (const auto& copy : copies) {
    auto buffer = Kestovar::UserDataBuffer::FromBytes(copy);
    if (!buffer) continue;
    user().mainData = std::make_shared<UserDataMain>();
    user().CurMode = user().mainData;
    user().flatBufferUserData = buffer;
    // The result is not checked, since a damaged copy may read or be refused; what counts is that
    // the reader returns.
    user().ConnectReadOnlyDatas();
  }
  // There are over 300 copies, so the step is at least 25 and the loop cannot stall on a step of
  // zero.
  for (size_t i = 0; i < copies.size(); i += copies.size() / 12) {
    Put(SavePath(), copies[i]);
    user().Load();
    // Either the copy still reads, or the backup stood in for it; the run goes on with safe data.
    ASSERT_TRUE(user().isSafeData);
    ASSERT_TRUE(user().CurMode);
    ASSERT_EQ(stage().HeroSlot.Count(), 5);
  }
}

// The frame step counts the engine's scaled frame time.
TEST(UserDataSaverEngineTest, TimeScaleZeroHoldsDeferredAndForcedSaves) {
  engine::testing::Harness h;
  UserDataSystem user;
  user.Saver().clock = [] { return engine::DateTime(2024, 3, 5, 12, 0, 0); };
  h.SetFixedDelta(0.125);
  h.SetTimeScale(0);
  h.Step();
  user.Save(false);
  // One unscaled step of 0.125 s would lift this to 60.025 and force a save, so the file stays
  // absent only if the frame time is truly scaled to zero.
  user.lastSaveTime = 59.9f;
  for (int i = 0; i < 20; ++i) {
    h.Step();
    user.Update();
  }
  EXPECT_FALSE(engine::Files::Exists(user.GetSaveFilePath()));
  // An immediate save does not depend on frame time, so it works while the game is paused.
  user.Save(true);
  EXPECT_TRUE(engine::Files::Exists(user.GetSaveFilePath()));
  // The file is removed so that its return below proves the held-back save was written once time
  // runs again; six steps exceed the usual four.
  engine::Files::Delete(user.GetSaveFilePath());
  h.SetTimeScale(1);
  for (int i = 0; i < 6; ++i) {
    h.Step();
    user.Update();
  }
  user.Saver().FinishWrites();
  EXPECT_TRUE(engine::Files::Exists(user.GetSaveFilePath()));
}

}  // namespace

namespace {

// Covers loads where the save does not exist at all, as opposed to being damaged.
class UserDataSaverMissingSaveTest : public SaveFixture {
 protected:
  std::vector<uint8_t> WithCash(int cash) {
    CustomSave save;
    save.cash = cash;
    return save.Build();
  }
};

TEST_F(UserDataSaverMissingSaveTest, AMissingSaveWithAGoodBackupReturnsThePlayerFromIt) {
  const std::vector<uint8_t> copy = WithCash(7);
  Put(BackupPath(), copy);
  user().Load();
  EXPECT_TRUE(user().isSafeData);
  EXPECT_EQ(user().Cash.Value(), 7);
  EXPECT_FALSE(saver().saveUnreadable);
  EXPECT_FALSE(stage().BarracksState.empty());  // the start-up sees a returning player
  // Master.dat holds the player again, and nothing new replaced the copy.
  auto read = UserDataFiles::Read(SavePath());
  ASSERT_EQ(read.status, UserDataFiles::ReadStatus::Ok);
  EXPECT_EQ(read.buffer->Root().cash(), 7);
  auto backup = UserDataFiles::Read(BackupPath());
  ASSERT_EQ(backup.status, UserDataFiles::ReadStatus::Ok);
  EXPECT_EQ(backup.buffer->Root().cash(), 7);
  // There was no damaged save to keep, so no copy aside may appear.
  EXPECT_FALSE(engine::Files::Exists(SavePath() + ".damaged"));
}

TEST_F(UserDataSaverMissingSaveTest, AMissingSaveWithADamagedBackupStartsNewAndKeepsTheCopy) {
  const std::vector<uint8_t> damaged{4, 5, 6};
  Put(BackupPath(), damaged);
  user().Cash.Value(99);
  user().Load();
  EXPECT_TRUE(stage().BarracksState.empty());
  // Unlike a damaged save, the bad backup is checked for here after the first save, the moment at
  // which a new copy would otherwise replace it.
  user().Save(true);
  // The first save of the new player keeps the unreadable copy aside before replacing it.
  EXPECT_EQ(Bytes(BackupPath() + ".damaged"), damaged);
}


TEST_F(UserDataSaverMissingSaveTest, TemporaryFilesOfInterruptedWritesGoAtTheNextStartAndNothingElse) {
  Put(SavePath(), WithCash(5));
  const std::string folder = SavePath().substr(0, SavePath().rfind('/') + 1);
  // Leftovers follow one pattern: the save's or backup's own name, then ".tmp", digits, an
  // underscore and digits, with nothing after them.
  const std::vector<std::string> left = {SavePath() + ".tmp4242_0", SavePath() + ".tmp1_17",
                                         BackupPath() + ".tmp99_3"};
  // Each of these misses the pattern in one way, such as no digits, a letter, a missing number on
  // either side of the underscore, a trailing suffix or another base name. A looser match would
  // delete files that are not leftovers.
  const std::vector<std::string> others = {SavePath() + ".tmp",        SavePath() + ".tmp12",
                                           SavePath() + ".tmpx_1",     SavePath() + ".tmp1_2.keep",
                                           SavePath() + ".damaged",    folder + "Other.dat.tmp1_2",
                                           SavePath() + ".tmp_1",      BackupPath() + ".tmp1_"};
  for (const auto& path : left) Put(path, {1, 2});
  for (const auto& path : others) Put(path, {3, 4});
  user().Load();
  EXPECT_EQ(user().Cash.Value(), 5);
  for (const auto& path : left) EXPECT_FALSE(engine::Files::Exists(path)) << path;
  for (const auto& path : others) EXPECT_EQ(Bytes(path), (std::vector<uint8_t>{3, 4})) << path;
}

}  // namespace
