#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Event.h"
#include "engine/system/DateTime.h"

class UserDataSystem;

// When and how the player's model reaches the save file, and how it comes back: deferred, forced
// and immediate saves, the backup copy every two hours of game-clock time, the restore file a
// cloud download leaves, and the fallbacks for damaged files.
class UserDataSaver {
 public:
  explicit UserDataSaver(UserDataSystem& owner);
  ~UserDataSaver();
  UserDataSaver(const UserDataSaver&) = delete;
  UserDataSaver& operator=(const UserDataSaver&) = delete;

  // Seconds of play after which a save is forced.
  static constexpr float ForcedSaveSeconds = 60;

  // One frame of the debounce and of the forced save, with the scaled frame time.
  void Update(float dt);
  // true writes now; false asks for a write after the quiet time (each request restarts it).
  void Save(bool immediately);
  // Builds the buffer and writes the save, then the backup copy when due. False when nothing was
  // written (saving not allowed, or the disk refused); a refused write leaves a save pending.
  bool SaveFile();
  // Restore file first, then the save with its backup; no file leaves a new player.
  void Load();
  // Reads the backup copy after the save failed to read; true when it could.
  bool LoadBackupFile();
  // Whether Master.dat may go to the cloud now; when not, the reason.
  bool CanUpload(std::string* why = nullptr) const;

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
  void WriteBackupIfDue(std::span<const uint8_t> bytes);
  // Keeps the damaged save (and backup) aside so that fresh saves never replace them.
  bool KeepDamagedFiles();

  UserDataSystem& owner_;
  int errorsLogged_ = 0;
  engine::ListenerId logListener_ = 0;
  bool writeFailing_ = false;
};
