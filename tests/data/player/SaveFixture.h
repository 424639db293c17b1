#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/player/UserDataFiles.h"
#include "data/player/UserDataSaver.h"
#include "data/tables/BarracksBasic.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/system/TimeSpan.h"
#include "tests/data/player/RecordFixture.h"

// A player with three barracks rows, a game clock the test moves by hand, and a count of the whole
// files written (each atomic write ends in one rename onto its target; the writer thread counts
// them, and the test reads the count after waiting for the writes).
class SaveFixture : public RecordFixture {
 protected:
  SaveFixture() {
    for (int i = 1; i <= 3; ++i) {
      auto row = std::make_shared<Kestovar::BarracksBasicData>();
      row->idx(i);
      row->order(i);
      AddRow<Kestovar::BarracksBasic>(row, std::to_string(i));
    }
    saver().clock = [this] { return now; };
    engine::detail::SetRenameFunction([this](const char* from, const char* to) {
      if (failWrites) {
        errno = ENOSPC;
        return -1;
      }
      ++written[std::string(to)];
      return std::rename(from, to);
    });
  }
  ~SaveFixture() override {
    saver().FinishWrites();
    engine::detail::SetRenameFunction(nullptr);
  }

  UserDataSaver& saver() { return user().Saver(); }
  std::string SavePath() { return user().GetSaveFilePath(); }
  std::string BackupPath() { return user().GetBackUpSaveFilePath(user().backupFormat); }
  std::string RestorePath() { return user().GetBackUpSaveFilePath(); }
  int Writes(const std::string& path) { return written[path]; }
  int SaveWrites() { return Writes(SavePath()); }
  int BackupWrites() { return Writes(BackupPath()); }
  // Frames of the save step; each frame's write is waited for, so the disk shows it when it returns.
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) {
      saver().Update(dt);
      saver().FinishWrites();
    }
  }
  void Advance(double seconds) { now = now.AddSeconds(seconds); }
  std::vector<uint8_t> Bytes(const std::string& path) {
    return engine::Files::ReadAllBytes(path).value_or(std::vector<uint8_t>{});
  }
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    const bool failing = failWrites;
    failWrites = false;
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes));
    failWrites = failing;
  }

  engine::DateTime now{2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local};
  std::map<std::string, int> written;
  bool failWrites = false;
};
