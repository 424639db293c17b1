#include "data/player/UserDataSaver.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/player/TimeSystem.h"
#include "data/player/UserDataBackgroundWriter.h"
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

using Kestovar::UserDataBackgroundWriter;
using Backup = UserDataBackgroundWriter::Backup;

UserDataSaver::UserDataSaver(UserDataSystem& owner)
    : owner_(owner), writer_(std::make_unique<UserDataBackgroundWriter>()) {
  clock = [] { return TimeSystem::GetCurTime(); };
  logListener_ = engine::Application::logMessageReceived().AddListener(
      [this](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errorsLogged_;
      });
  errorCount = [this] { return errorsLogged_; };
}

UserDataSaver::~UserDataSaver() {
  FinishWrites();
  writer_.reset();
  engine::Application::logMessageReceived().RemoveListener(logListener_);
}

void UserDataSaver::Update(float dt) {
  TakeUpResults();
  if (owner_.saving) {
    if (owner_.deltaTime > owner_.saveWaitStandardTime) {
      owner_.saving = false;
      StartSave();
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
  // The saves handed over before this one reach the disk first; this one is then written here, as
  // the caller waits for it anyway.
  FinishWrites();
  const uint64_t serial = writer_->WriteHere(MakeJob());
  TakeUpResults();
  return lastTakenUp_ == serial && lastTakenUpSaved_;
}

uint64_t UserDataSaver::StartSave() {
  if (!owner_.isSafeData) return 0;
  auto job = MakeJob();
  const bool due = job.backup == Backup::Due;
  const auto handed = writer_->Submit(std::move(job));
  if (due) backupOnItsWay_ = true;
  if (handed.droppedBackup) backupOnItsWay_ = false;
  return handed.serial;
}

Kestovar::UserDataSaveJob UserDataSaver::MakeJob() {
  Kestovar::UserDataSaveJob job;
  job.bytes = Kestovar::UserDataWriter::Build(owner_);
  job.savePath = owner_.GetSaveFilePath();
  job.nowTicks = (clock ? clock() : TimeSystem::GetCurTime()).Ticks();
  // The backup rule is judged now, on the main thread, against the state this save was built from.
  if (errorCount && errorCount() > 0) {
    job.backup = Backup::Refused;
  } else if (!backupOnItsWay_) {
    const std::string& key = owner_.backupTimeKey;
    std::optional<std::string> last;
    if (engine::Preferences::HasKey(key)) last = engine::Preferences::GetString(key);
    job.backupPath = owner_.GetBackUpSaveFilePath(owner_.backupFormat);
    if (UserDataFiles::BackupDue(last, job.nowTicks, owner_.backupPeriod)) {
      // A good backup whose age is not known (the preferences were lost or damaged) may be the only
      // copy of older progress: it is kept for a whole period from now instead of replaced at once.
      int64_t lastTicks = 0;
      if (!(last && engine::Parse::TryLong(*last, lastTicks)) &&
          UserDataFiles::Read(job.backupPath).status == Status::Ok) {
        engine::Debug::Log("The backup copy " + job.backupPath +
                           " is of unknown age; it is kept for another period");
        engine::Preferences::SetString(key, std::to_string(job.nowTicks));
      } else {
        job.backup = Backup::Due;
      }
    }
  }
  if (job.backupPath.empty()) job.backupPath = owner_.GetBackUpSaveFilePath(owner_.backupFormat);
  return job;
}

void UserDataSaver::FinishWrites() {
  if (!writer_) return;
  writer_->WaitUntilIdle();
  TakeUpResults();
}

bool UserDataSaver::Busy() const { return writer_ && writer_->Busy(); }

void UserDataSaver::TakeUpResults() {
  std::vector<UserDataBackgroundWriter::Result> results;
  writer_->TakeResults(results);
  for (auto& result : results) {
    lastTakenUp_ = result.serial;
    lastTakenUpSaved_ = result.saved;
    for (const auto& entry : result.saveLog) engine::Debug::Write(entry.type, entry.text);
    if (result.backup == Backup::Due) backupOnItsWay_ = false;
    if (!result.saved) {
      const std::string path = owner_.GetSaveFilePath();
      // Logged once per run of failures; the pending save retries on the next frame.
      if (!writeFailing_)
        engine::Debug::LogError("The save could not be written to " + path + ": " + result.error);
      writeFailing_ = true;
      owner_.saving = true;
      if (owner_.deltaTime <= owner_.saveWaitStandardTime)
        owner_.deltaTime = owner_.saveWaitStandardTime + 0.001f;
      continue;
    }
    if (writeFailing_) engine::Debug::Log("The save is written again");
    writeFailing_ = false;
    owner_.lastSaveTime = 0;
    writtenThrough_ = result.serial;
    if (result.backup == Backup::Refused) engine::Debug::Log("Error Log is Larger than 0");
    for (const auto& entry : result.backupLog) engine::Debug::Write(entry.type, entry.text);
    if (result.backupWritten)
      engine::Preferences::SetString(owner_.backupTimeKey, std::to_string(result.nowTicks));
    owner_.flatBufferUserData = std::move(result.buffer);
  }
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
  // A write still on its way would land on the files this load reads and repairs.
  FinishWrites();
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

bool UserDataSaver::CanUpload(std::string* why) {
  FinishWrites();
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
