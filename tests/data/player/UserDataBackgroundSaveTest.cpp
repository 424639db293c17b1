// The writer thread under the saver: the frame step hands saves over without waiting, the newest
// state always lands last, the backup rule and the error reports stay those of a save written in
// place, and nothing handed over is lost when the saver goes.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserData_generated.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "tests/data/player/SaveFixture.h"

using Kestovar::UserDataFiles;

namespace {

// The save fixture with a gate in the rename of every whole-file write: while closed, a write waits
// on the writer thread just before its file replaces the old one. Renames are recorded in order with
// the cash of the save they put in place and the thread that made them.
class BackgroundSaveTest : public SaveFixture {
 protected:
  struct Rename {
    std::string to;
    int cash = -1;
    std::thread::id thread;
  };

  BackgroundSaveTest() {
    engine::detail::SetRenameFunction([this](const char* from, const char* to) {
      std::unique_lock lock(mutex_);
      ++arrived_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
      if (failWrites) {
        errno = ENOSPC;
        return -1;
      }
      auto bytes = engine::Files::ReadAllBytes(from);
      auto buffer = bytes ? Kestovar::UserDataBuffer::FromBytes(*bytes) : nullptr;
      renames_.push_back({to, buffer ? buffer->Root().cash() : -1, std::this_thread::get_id()});
      ++written[std::string(to)];
      return std::rename(from, to);
    });
  }
  ~BackgroundSaveTest() override { Open(); }

  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  // Opens the gate a little later, from another thread, while this one waits for the disk.
  std::thread OpenSoon() {
    return std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Open();
    });
  }
  // Waits until `n` renames in all have reached the gate.
  void WaitForArrivals(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return arrived_ >= n; });
  }
  int Arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }
  // The cash of each save that replaced the save file, in the order they did.
  std::vector<int> Landed() {
    std::lock_guard lock(mutex_);
    std::vector<int> cash;
    for (const auto& r : renames_)
      if (r.to == SavePath()) cash.push_back(r.cash);
    return cash;
  }
  int CashOn(const std::string& path) {
    auto read = UserDataFiles::Read(path);
    return read.status == UserDataFiles::ReadStatus::Ok ? read.buffer->Root().cash() : -1;
  }
  // One frame that hands a save over (the debounce ran out).
  void SavingFrame() {
    user().saving = true;
    user().deltaTime = 1;
    saver().Update(0.125f);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int arrived_ = 0;
  std::vector<Rename> renames_;
};

TEST_F(BackgroundSaveTest, TheFrameStepHandsTheSaveOverAndAWriterThreadPutsItOnDisk) {
  Close();
  user().Cash.Value(7);
  SavingFrame();
  // The frame returned while the write waits at its rename.
  WaitForArrivals(1);
  EXPECT_FALSE(engine::Files::Exists(SavePath()));
  EXPECT_FALSE(user().saving);
  EXPECT_EQ(saver().WrittenThrough(), 0u);
  Open();
  saver().FinishWrites();
  EXPECT_EQ(CashOn(SavePath()), 7);
  ASSERT_FALSE(renames_.empty());
  EXPECT_NE(renames_.front().thread, std::this_thread::get_id());
  EXPECT_EQ(saver().WrittenThrough(), 1u);
  ASSERT_TRUE(user().flatBufferUserData);
  EXPECT_EQ(user().flatBufferUserData->Root().cash(), 7);
}

TEST_F(BackgroundSaveTest, SavesHandedOverDuringAWriteReplaceEachOtherAndTheNewestLandsLast) {
  user().Save(true);  // the backup copy of the day is written now, out of the way
  Close();
  user().Cash.Value(1);
  SavingFrame();
  WaitForArrivals(3);
  for (int cash = 2; cash <= 5; ++cash) {
    user().Cash.Value(cash);
    SavingFrame();
  }
  Open();
  saver().FinishWrites();
  // The running write, then only the newest of those that waited.
  EXPECT_EQ(Landed(), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(CashOn(SavePath()), 5);
  EXPECT_EQ(BackupWrites(), 1);
}

TEST_F(BackgroundSaveTest, AnImmediateSaveWaitsBehindTheRunningWriteAndIsTheLastOnDisk) {
  Close();
  user().Cash.Value(1);
  SavingFrame();
  WaitForArrivals(1);
  user().Cash.Value(2);
  std::thread opener = OpenSoon();
  EXPECT_TRUE(saver().SaveFile());
  opener.join();
  // Both are on disk when it returns, the immediate one last.
  EXPECT_EQ(Landed(), (std::vector<int>{1, 2}));
  EXPECT_EQ(CashOn(SavePath()), 2);
  EXPECT_FALSE(saver().Busy());
}

TEST_F(BackgroundSaveTest, ABackupOnItsWayIsNotAskedForAgainAndAReplacedSaveHandsItOn) {
  ASSERT_FALSE(engine::Preferences::HasKey("LAST_BACKUP_TIME"));
  // The first save carries the copy of the day; the saves meanwhile do not ask for another one.
  Close();
  user().Cash.Value(1);
  SavingFrame();
  WaitForArrivals(1);
  user().Cash.Value(2);
  SavingFrame();
  Open();
  saver().FinishWrites();
  EXPECT_EQ(BackupWrites(), 1);
  EXPECT_EQ(CashOn(BackupPath()), 1);
  EXPECT_EQ(engine::Preferences::GetString("LAST_BACKUP_TIME"), std::to_string(now.Ticks()));

  // Two hours on, the save that wanted the copy waits behind a write and is replaced: the newer one
  // writes the copy instead, with its own time.
  Close();
  const int arrived = Arrived();
  user().Cash.Value(3);
  SavingFrame();  // running; no copy due yet
  WaitForArrivals(arrived + 1);
  Advance(7200);
  user().Cash.Value(4);
  SavingFrame();  // waiting, with the copy due
  Advance(1);
  user().Cash.Value(5);
  SavingFrame();  // replaces it and takes the copy over
  Open();
  saver().FinishWrites();
  EXPECT_EQ(BackupWrites(), 2);
  EXPECT_EQ(CashOn(BackupPath()), 5);
  EXPECT_EQ(engine::Preferences::GetString("LAST_BACKUP_TIME"), std::to_string(now.Ticks()));
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BackgroundSaveTest, ARefusedBackgroundWriteIsReportedOnTheMainThreadAndRetried) {
  user().Cash.Value(5);
  user().Save(true);
  const auto good = Bytes(SavePath());
  std::vector<std::thread::id> reporters;
  const auto listener = engine::Application::logMessageReceived().AddListener(
      [&](const std::string&, const std::string&, engine::LogType type) {
        if (type != engine::LogType::Log) reporters.push_back(std::this_thread::get_id());
      });
  failWrites = true;
  user().Cash.Value(9);
  SavingFrame();
  saver().FinishWrites();
  // The write's own warning, then the saver's error, both heard on this thread and counted.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(log.CountContaining("Files: cannot replace"), 1);
  EXPECT_EQ(log.CountContaining("The save could not be written to " + SavePath()), 1);
  EXPECT_EQ(saver().errorCount(), 1);
  ASSERT_EQ(reporters.size(), 2u);
  for (const auto& id : reporters) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(Bytes(SavePath()), good);
  failWrites = false;
  Frames(1);
  EXPECT_FALSE(user().saving);
  EXPECT_EQ(CashOn(SavePath()), 9);
  EXPECT_TRUE(log.Logged("The save is written again"));
  engine::Application::logMessageReceived().RemoveListener(listener);
}

TEST_F(BackgroundSaveTest, AnErrorLoggedEarlierStopsTheBackupOfABackgroundSave) {
  engine::Debug::LogError("something broke");
  SavingFrame();
  saver().FinishWrites();
  EXPECT_EQ(SaveWrites(), 1);
  EXPECT_EQ(BackupWrites(), 0);
  EXPECT_EQ(log.CountContaining("Error Log is Larger than 0"), 1);
  EXPECT_FALSE(engine::Preferences::HasKey("LAST_BACKUP_TIME"));
}

TEST_F(BackgroundSaveTest, TheSaverGoingAwayWritesWhatWasHandedOver) {
  auto other = std::make_unique<UserDataSystem>();
  other->dataFileName = "Other.dat";
  other->Saver().clock = [this] { return now; };
  Close();
  other->Cash.Value(1);
  other->Saver().StartSave();
  WaitForArrivals(1);
  other->Cash.Value(2);
  other->Saver().StartSave();
  const std::string path = other->GetSaveFilePath();
  std::thread opener = OpenSoon();
  other.reset();
  opener.join();
  EXPECT_EQ(CashOn(path), 2);
}

}  // namespace
