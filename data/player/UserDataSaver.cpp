#include "data/player/UserDataSaver.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/player/TimeSystem.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataFiles.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataReader.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserDataWriter.h"
#include "data/tables/ConfigEnums.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

using Status = UserDataFiles::ReadStatus;

UserDataSaver::UserDataSaver(UserDataSystem& owner) : mOwner(owner) {
  clock = [] { return TimeSystem::GetCurTime(); };
  mLogListener = engine::Application::logMessageReceived().AddListener(
      [this](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++mErrorsLogged;
      });
  errorCount = [this] { return mErrorsLogged; };
}

UserDataSaver::~UserDataSaver() {
  engine::Application::logMessageReceived().RemoveListener(mLogListener);
}

void UserDataSaver::Update(float dt) {
  if (mOwner.saving) {
    if (mOwner.deltaTime > mOwner.saveWaitStandardTime) {
      mOwner.saving = false;
      SaveFile();
      return;
    }
    mOwner.deltaTime += dt;
  }
  mOwner.lastSaveTime += dt;
  if (mOwner.lastSaveTime >= ForcedSaveSeconds) mOwner.saving = true;
}

void UserDataSaver::Save(bool immediately) {
  if (immediately) {
    SaveFile();
    return;
  }
  mOwner.saving = true;
  mOwner.deltaTime = 0;
}

bool UserDataSaver::SaveFile() {
  if (!mOwner.isSafeData) return false;
  std::vector<uint8_t> bytes = UserDataWriter::Build(mOwner);
  const std::string path = mOwner.GetSaveFilePath();
  std::string error;
  if (!UserDataFiles::Write(path, bytes, &error)) {
    // Logged once per run of failures; the pending save retries on the next frame.
    if (!mWriteFailing) engine::Debug::LogError("The save could not be written to " + path + ": " + error);
    mWriteFailing = true;
    mOwner.saving = true;
    if (mOwner.deltaTime <= mOwner.saveWaitStandardTime)
      mOwner.deltaTime = mOwner.saveWaitStandardTime + 0.001f;
    return false;
  }
  if (mWriteFailing) engine::Debug::Log("The save is written again");
  mWriteFailing = false;
  mOwner.lastSaveTime = 0;
  WriteBackupIfDue(bytes);
  mOwner.flatBufferUserData = UserDataBuffer::FromBytes(std::move(bytes));
  return true;
}

void UserDataSaver::WriteBackupIfDue(std::span<const uint8_t> bytes) {
  if (errorCount && errorCount() > 0) {
    engine::Debug::Log("Error Log is Larger than 0");
    return;
  }
  const std::string& key = mOwner.backupTimeKey;
  std::optional<std::string> last;
  if (engine::Preferences::HasKey(key)) last = engine::Preferences::GetString(key);
  const int64_t now = (clock ? clock() : TimeSystem::GetCurTime()).Ticks();
  if (!UserDataFiles::BackupDue(last, now, mOwner.backupPeriod)) return;
  std::string error;
  const std::string path = mOwner.GetBackUpSaveFilePath(mOwner.backupFormat);
  if (!UserDataFiles::Write(path, bytes, &error)) {
    engine::Debug::LogError("The backup copy could not be written to " + path + ": " + error);
    return;
  }
  engine::Preferences::SetString(key, std::to_string(now));
}

void UserDataSaver::FreshRecords() {
  mOwner.mainData = std::make_shared<UserDataMain>();
  mOwner.CurMode = mOwner.mainData;
  mOwner.DataState = DataState::Main;
  mOwner.flatBufferUserData.reset();
}

bool UserDataSaver::ReadFrom(const std::string& path, const char* what) {
  auto read = UserDataFiles::Read(path);
  if (read.status != Status::Ok) {
    if (read.status == Status::Damaged)
      engine::Debug::LogWarning(std::string("The ") + what + " is damaged: " + read.reason);
    return false;
  }
  FreshRecords();
  mOwner.flatBufferUserData = read.buffer;
  std::string error;
  if (!UserDataReader::Read(mOwner, read.buffer->Root(), &error)) {
    engine::Debug::LogWarning(std::string("The ") + what + " could not be read: " + error);
    mOwner.flatBufferUserData.reset();
    return false;
  }
  return true;
}

void UserDataSaver::Load() {
  saveUnreadable = false;
  const std::string restore = mOwner.GetBackUpSaveFilePath();
  if (engine::Files::Exists(restore)) {
    if (ReadFrom(restore, "downloaded save")) {
      mOwner.isSafeData = true;
      // The download is only let go once the save holds it.
      if (SaveFile()) engine::Files::Delete(restore);
      return;
    }
    // Set aside, so a bad download cannot fail every start; the local save is read instead.
    std::string error;
    if (!UserDataFiles::MoveAside(restore, UserDataFiles::RejectedSuffix, &error)) {
      engine::Debug::LogWarning("The downloaded save could not be set aside: " + error);
    }
  }

  const std::string save = mOwner.GetSaveFilePath();
  if (engine::Files::Exists(save)) {
    if (ReadFrom(save, "save")) return;
    mOwner.isSafeData = false;
    if (LoadBackupFile()) return;
    // Neither file reads: never play on half-read records, and never overwrite what is left.
    FreshRecords();
    mOwner.Cash.Value(0);
    mOwner.Rune.Value(engine::BigInteger(0));
    mOwner.PiggyBankSave.Value(0);
    mOwner.BuyInappIds.clear();
    mOwner.Tutorial.clear();
    mOwner.RecordCount.clear();
    mOwner.CompleteHistory.clear();
    mOwner.Bgm = true;
    mOwner.Effect = true;
    mOwner.SlowGraphic = false;
    mOwner.Language = Kestovar::ConfigEnums::Language::ko;
    saveUnreadable = true;
    if (KeepDamagedFiles()) {
      mOwner.isSafeData = true;
      engine::Debug::LogError(
          "The save and its backup could not be read; the game starts anew and the damaged "
          "files are kept as " +
          save + std::string(UserDataFiles::DamagedSuffix));
    } else {
      engine::Debug::LogError(
          "The save and its backup could not be read nor kept aside; nothing will be saved");
    }
    return;
  }

  if (mOwner.DataState != DataState::Main) {
    mOwner.CurMode = mOwner.mainData;
    mOwner.DataState = DataState::Main;
  }
}

bool UserDataSaver::LoadBackupFile() {
  const std::string backup = mOwner.GetBackUpSaveFilePath(mOwner.backupFormat);
  if (!engine::Files::Exists(backup)) return false;
  if (!ReadFrom(backup, "backup copy")) return false;
  // The damaged save is replaced by the copy's contents; keep it for a later look.
  UserDataFiles::KeepAside(mOwner.GetSaveFilePath(), UserDataFiles::DamagedSuffix);
  mOwner.isSafeData = true;
  SaveFile();
  return true;
}

bool UserDataSaver::KeepDamagedFiles() {
  const std::string save = mOwner.GetSaveFilePath();
  if (!UserDataFiles::KeepAside(save, UserDataFiles::DamagedSuffix)) return false;
  const std::string backup = mOwner.GetBackUpSaveFilePath(mOwner.backupFormat);
  if (engine::Files::Exists(backup) && !UserDataFiles::KeepAside(backup, UserDataFiles::DamagedSuffix))
    return false;
  return true;
}

bool UserDataSaver::CanUpload(std::string* why) const {
  auto refuse = [why](std::string reason) {
    engine::Debug::LogWarning("The save is not uploaded: " + reason);
    if (why) *why = std::move(reason);
    return false;
  };
  if (!mOwner.isSafeData) return refuse("the save of this run could not be read");
  auto read = UserDataFiles::Read(mOwner.GetSaveFilePath());
  if (read.status == Status::Missing) return refuse("there is no save yet");
  if (read.status != Status::Ok) return refuse("the save on disk is damaged (" + read.reason + ")");
  return true;
}
