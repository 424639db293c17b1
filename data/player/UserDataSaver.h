#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/system/DateTime.h"

class UserDataSystem;
namespace Kestovar {
class UserDataBackgroundWriter;
struct UserDataSaveJob;
}  // namespace Kestovar

// When and how the player's model reaches the save file, and how it comes back: deferred, forced
// and immediate saves, the backup copy every two hours of game-clock time, the restore file a
// cloud download leaves, and the fallbacks for damaged files.
//
// The buffer is always built on the main thread. The saves of the frame step (deferred and forced)
// hand it to a writer thread and take the outcome up on a later frame. An immediate save, and every
// save of a load, is complete when it returns: it waits for the saves handed over before it, then
// writes its file itself. The game saves that way when it pauses or quits, so nothing is still on
// its way when the process may end.
class UserDataSaver {
 public:
  explicit UserDataSaver(UserDataSystem& owner);
  // Waits for the writes handed over and takes their outcome up.
  ~UserDataSaver();
  UserDataSaver(const UserDataSaver&) = delete;
  UserDataSaver& operator=(const UserDataSaver&) = delete;

  // Seconds of play after which a save is forced.
  static constexpr float ForcedSaveSeconds = 60;

  // One frame: the outcome of the writes finished since the last frame, then the debounce and the
  // forced save, with the scaled frame time.
  void Update(float dt);
  // true writes now and waits for the disk; false asks for a write after the quiet time (each
  // request restarts it).
  void Save(bool immediately);
  // Builds the buffer and writes the save, then the backup copy when due, after the saves handed
  // over before it; both are on disk when it returns. False when nothing was written (saving not
  // allowed, or the disk refused); a refused write leaves a save pending.
  bool SaveFile();
  // Builds the buffer and hands it to the writer thread; a later frame (or FinishWrites) takes the
  // outcome up. The number of this save, or 0 when saving is not allowed.
  uint64_t StartSave();
  // Waits until every save handed over is on disk (or refused) and takes the outcome up.
  void FinishWrites();
  // The number of the newest save known to be on disk (0: none yet in this run).
  uint64_t WrittenThrough() const { return writtenThrough_; }
  // A save handed over is still being written or waits for the writer.
  bool Busy() const;
  // Restore file first, then the save with its backup; no file leaves a new player.
  void Load();
  // Reads the backup copy after the save failed to read; true when it could.
  bool LoadBackupFile();
  // Whether Master.dat may go to the cloud now; when not, the reason. Waits for the writes first, so
  // the file judged is the newest.
  bool CanUpload(std::string* why = nullptr);

  // Both the save and its backup were unreadable this run: the game started fresh and the damaged
  // files were kept aside. The player is to be told.
  bool saveUnreadable = false;
  // Where the unreadable save was kept then (the copy's path); empty when it could not be kept.
  std::string unreadableKeptAs;
  // The game clock; the root points it at its own clock.
  std::function<engine::DateTime()> clock;
  // Error-level messages logged in this run; by default counted from this object's creation.
  std::function<int()> errorCount;

 private:
  // New, empty records and service values, the current mode pointing at them.
  void FreshRecords();
  // Verified buffer into the model; false (with the reason logged) when the read failed.
  bool ReadFrom(const std::string& path, const char* what);
  // The buffer, the paths and the backup rule of a save of the current state.
  Kestovar::UserDataSaveJob MakeJob();
  // The outcome of the finished writes, oldest first: logs, retries, the backup time.
  void TakeUpResults();
  // Keeps the damaged save (and backup) aside so that fresh saves never replace them.
  bool KeepDamagedFiles();

  UserDataSystem& owner_;
  int errorsLogged_ = 0;
  engine::ListenerId logListener_ = 0;
  bool writeFailing_ = false;
  // A handed-over save carries the backup copy: later saves do not ask for another one meanwhile.
  bool backupOnItsWay_ = false;
  uint64_t writtenThrough_ = 0;
  // The outcome of the last save taken up: whether it reached the disk.
  uint64_t lastTakenUp_ = 0;
  bool lastTakenUpSaved_ = false;
  std::unique_ptr<Kestovar::UserDataBackgroundWriter> writer_;
};
