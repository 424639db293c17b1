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
#include "engine/system/Parse.h"

using Kestovar::UserDataFiles;

using Status = UserDataFiles::ReadStatus;

UserDataSaver::UserDataSaver(UserDataSystem& owner) : owner_(owner) {
  clock = [] { return TimeSystem::GetCurTime(); };
  logListener_ = engine::Application::logMessageReceived().AddListener(
      [this](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errorsLogged_;
      });
  errorCount = [this] { return errorsLogged_; };
}

UserDataSaver::~UserDataSaver() {
  engine::Application::logMessageReceived().RemoveListener(logListener_);
}

void UserDataSaver::Update(float dt) {
  if (owner_.saving) {
    if (owner_.deltaTime > owner_.saveWaitStandardTime) {
      owner_.saving = false;
      SaveFile();
      return;
    }
    owner_.deltaTime += dt;
  }
  owner_.lastSaveTime += dt;
  if (owner_.lastSaveTime >= ForcedSaveSeconds) owner_.saving = true;
}

void UserDataSaver::Save(bool immediately) {
  if (immediately) {
    SaveFile();
    return;
  }
  owner_.saving = true;
  owner_.deltaTime = 0;
}

bool UserDataSaver::SaveFile() {
  if (!owner_.isSafeData) return false;
  std::vector<uint8_t> bytes = Kestovar::UserDataWriter::Build(owner_);
  const std::string path = owner_.GetSaveFilePath();
  std::string error;
  if (!UserDataFiles::Write(path, bytes, &error)) {
    // Logged once per run of failures; the pending save retries on the next frame.
    if (!writeFailing_) engine::Debug::LogError("The save could not be written to " + path + ": " + error);
    writeFailing_ = true;
    owner_.saving = true;
    if (owner_.deltaTime <= owner_.saveWaitStandardTime)
      owner_.deltaTime = owner_.saveWaitStandardTime + 0.001f;
    return false;
  }
  if (writeFailing_) engine::Debug::Log("The save is written again");
  writeFailing_ = false;
  owner_.lastSaveTime = 0;
  WriteBackupIfDue(bytes);
  owner_.flatBufferUserData = Kestovar::UserDataBuffer::FromBytes(std::move(bytes));
  return true;
}

void UserDataSaver::WriteBackupIfDue(std::span<const uint8_t> bytes) {
  if (errorCount && errorCount() > 0) {
    engine::Debug::Log("Error Log is Larger than 0");
    return;
  }
  const std::string& key = owner_.backupTimeKey;
  std::optional<std::string> last;
  if (engine::Preferences::HasKey(key)) last = engine::Preferences::GetString(key);
  const int64_t now = (clock ? clock() : TimeSystem::GetCurTime()).Ticks();
  if (!UserDataFiles::BackupDue(last, now, owner_.backupPeriod)) return;
  std::string error;
  const std::string path = owner_.GetBackUpSaveFilePath(owner_.backupFormat);
  // A good backup whose age is not known (the preferences were lost or damaged) may be the only
  // copy of older progress: it is kept for a whole period from now instead of replaced at once.
  int64_t lastTicks = 0;
  if (!(last && engine::Parse::TryLong(*last, lastTicks)) && UserDataFiles::Read(path).status == Status::Ok) {
    engine::Debug::Log("The backup copy " + path + " is of unknown age; it is kept for another period");
    engine::Preferences::SetString(key, std::to_string(now));
    return;
  }
  // A backup that is no save of ours (damaged, or some other file put there) is kept, not replaced.
  if (UserDataFiles::Read(path).status == Status::Damaged) {
    if (auto kept = UserDataFiles::KeepAside(path, UserDataFiles::DamagedSuffix)) {
      engine::Debug::LogWarning("The backup copy " + path + " is no readable save; it is kept as " + *kept);
    } else {
      engine::Debug::LogError("The backup copy " + path + " is no readable save and could not be kept "
                              "aside; it is not replaced");
      return;
    }
  }
  if (!UserDataFiles::Write(path, bytes, &error)) {
    engine::Debug::LogError("The backup copy could not be written to " + path + ": " + error);
    return;
  }
  engine::Preferences::SetString(key, std::to_string(now));
}

void UserDataSaver::FreshRecords() {
  owner_.mainData = std::make_shared<UserDataMain>();
  owner_.CurMode = owner_.mainData;
  owner_.DataState = DataState::Main;
  owner_.flatBufferUserData.reset();
}

bool UserDataSaver::ReadFrom(const std::string& path, const char* what) {
  auto read = UserDataFiles::Read(path);
  if (read.status != Status::Ok) {
    if (read.status == Status::Damaged)
      engine::Debug::LogWarning(std::string("The ") + what + " " + path + " is damaged: " + read.reason);
    return false;
  }
  FreshRecords();
  owner_.flatBufferUserData = read.buffer;
  std::string error;
  if (!Kestovar::UserDataReader::Read(owner_, read.buffer->Root(), &error)) {
    engine::Debug::LogWarning(std::string("The ") + what + " " + path + " could not be read: " + error);
    owner_.flatBufferUserData.reset();
    return false;
  }
  return true;
}

void UserDataSaver::Load() {
  saveUnreadable = false;
  unreadableKeptAs.clear();
  // A write stopped half-way leaves its temporary file; the whole file it was to replace is intact.
  const std::string written[] = {owner_.GetSaveFilePath(), owner_.GetBackUpSaveFilePath(owner_.backupFormat)};
  UserDataFiles::RemoveInterruptedWrites(written);
  const std::string restore = owner_.GetBackUpSaveFilePath();
  if (engine::Files::Exists(restore)) {
    if (ReadFrom(restore, "downloaded save")) {
      owner_.isSafeData = true;
      // The download is only let go once the save holds it.
      if (SaveFile()) engine::Files::Delete(restore);
      return;
    }
    // Set aside, so a bad download cannot fail every start; the local save is read instead.
    std::string error;
    if (UserDataFiles::MoveAside(restore, UserDataFiles::RejectedSuffix, &error)) {
      engine::Debug::LogWarning("The downloaded save is set aside as " + restore +
                                std::string(UserDataFiles::RejectedSuffix) + "; the local save is read");
    } else {
      engine::Debug::LogWarning("The downloaded save could not be set aside: " + error);
    }
  }

  const std::string save = owner_.GetSaveFilePath();
  if (engine::Files::Exists(save)) {
    if (ReadFrom(save, "save")) return;
    owner_.isSafeData = false;
    if (LoadBackupFile()) return;
  // A copy that failed half-way leaves nothing of itself behind; the next save keeps it aside.
  if (engine::Files::Exists(owner_.GetBackUpSaveFilePath(owner_.backupFormat))) FreshRecords();
    // Neither file reads: never play on half-read records, and never overwrite what is left.
    FreshRecords();
    owner_.Cash.Value(0);
    owner_.Rune.Value(engine::BigInteger(0));
    owner_.PiggyBankSave.Value(0);
    owner_.BuyInappIds.clear();
    owner_.Tutorial.clear();
    owner_.RecordCount.clear();
    owner_.CompleteHistory.clear();
    owner_.Bgm = true;
    owner_.Effect = true;
    owner_.SlowGraphic = false;
    owner_.Language = Kestovar::ConfigEnums::Language::ko;
    saveUnreadable = true;
    if (KeepDamagedFiles()) {
      owner_.isSafeData = true;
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

  // No save but a backup copy that reads: the player returns from the copy. A fresh start here would
  // write over the copy with the first save.
  if (LoadBackupFile()) return;
  // A copy that failed half-way leaves nothing of itself behind; the next save keeps it aside.
  if (engine::Files::Exists(owner_.GetBackUpSaveFilePath(owner_.backupFormat))) FreshRecords();

  if (owner_.DataState != DataState::Main) {
    owner_.CurMode = owner_.mainData;
    owner_.DataState = DataState::Main;
  }
}

bool UserDataSaver::LoadBackupFile() {
  const std::string backup = owner_.GetBackUpSaveFilePath(owner_.backupFormat);
  if (!engine::Files::Exists(backup)) return false;
  if (!ReadFrom(backup, "backup copy")) return false;
  // The damaged save is replaced by the copy's contents; keep it for a later look, and say where.
  const std::string save = owner_.GetSaveFilePath();
  if (!engine::Files::Exists(save))
    engine::Debug::LogWarning("The save " + save + " is missing; the backup copy is loaded");
  else if (auto kept = UserDataFiles::KeepAside(save, UserDataFiles::DamagedSuffix))
    engine::Debug::LogWarning("The save " + save + " is kept as " + *kept + "; the backup copy is loaded");
  else
    engine::Debug::LogWarning("The save " + save + " could not be kept aside; the backup copy is loaded");
  owner_.isSafeData = true;
  SaveFile();
  return true;
}

bool UserDataSaver::KeepDamagedFiles() {
  const std::string save = owner_.GetSaveFilePath();
  auto kept = UserDataFiles::KeepAside(save, UserDataFiles::DamagedSuffix);
  if (!kept) return false;
  unreadableKeptAs = *kept;
  const std::string backup = owner_.GetBackUpSaveFilePath(owner_.backupFormat);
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
  if (!owner_.isSafeData) return refuse("the save of this run could not be read");
  auto read = UserDataFiles::Read(owner_.GetSaveFilePath());
  if (read.status == Status::Missing) return refuse("there is no save yet");
  if (read.status != Status::Ok) return refuse("the save on disk is damaged (" + read.reason + ")");
  return true;
}
