#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Debug.h"

namespace Kestovar {

class UserDataBuffer;

// What a save does with the backup copy, decided on the main thread when the buffer is built.
enum class UserDataBackup {
  // Not due: the save file only.
  None,
  // Due: after the save file, the backup copy (a backup that is no save of ours is kept aside first).
  Due,
  // Errors were logged this run: no copy, and the save says so once it is written.
  Refused,
};

// One save for the writer: the bytes and the paths, nothing of the player's records.
struct UserDataSaveJob {
  std::vector<uint8_t> bytes;
  std::string savePath;
  std::string backupPath;
  UserDataBackup backup = UserDataBackup::None;
  // The game clock's ticks when the save was built, stored as the time of the copy.
  int64_t nowTicks = 0;
};

// The thread that puts finished save buffers on disk, so that the main thread never waits on a
// write, a sync or a rename. It touches no player record: a job carries the bytes and the paths, a
// result carries what happened and what the write would have logged, and the main thread takes the
// results up (logging, retries, the backup time) in the order the jobs were handed over.
//
// One job runs at a time. A job handed over while another one is still waiting replaces the waiting
// one, never the running one: the newest state is always the last to reach the disk.
class UserDataBackgroundWriter {
 public:
  using Backup = UserDataBackup;
  using Job = UserDataSaveJob;
  struct Result {
    uint64_t serial = 0;
    Backup backup = Backup::None;
    int64_t nowTicks = 0;
    bool saved = false;
    // Why the save file could not be written (only when not saved).
    std::string error;
    // Whether the backup copy was written (only when saved and due).
    bool backupWritten = false;
    // What the save file's write and the backup's write logged, in order, to be logged on the main thread.
    std::vector<engine::detail::CapturedLog> saveLog;
    std::vector<engine::detail::CapturedLog> backupLog;
    // The verified buffer that is now on disk (only when saved).
    std::shared_ptr<const UserDataBuffer> buffer;
  };

  UserDataBackgroundWriter() = default;
  // Finishes the running and the waiting job, then stops the thread.
  ~UserDataBackgroundWriter();
  UserDataBackgroundWriter(const UserDataBackgroundWriter&) = delete;
  UserDataBackgroundWriter& operator=(const UserDataBackgroundWriter&) = delete;

  struct Handed {
    uint64_t serial = 0;
    // The job it replaced wanted the backup copy and this one takes that over.
    bool tookOverBackup = false;
    // The job it replaced wanted the backup copy, and this one refuses it: nobody writes it now.
    bool droppedBackup = false;
  };
  // Hands a job over; the thread starts with the first one. A waiting job that wanted the backup
  // copy passes the wish on to the job that replaces it, unless that one refuses the copy.
  Handed Submit(Job job);
  // Waits until no job is running or waiting, then writes `job` on the calling thread: a save that is
  // waited for anyway costs no hand-over. Its result is taken up with the others.
  uint64_t WriteHere(Job job);
  // The results of the finished jobs, oldest first; nothing when none finished since the last call.
  // Never waits for a write.
  void TakeResults(std::vector<Result>& into);
  // Waits until no job is running or waiting.
  void WaitUntilIdle();
  // A job is running or waiting.
  bool Busy() const;

 private:
  void Run();
  void WriteWaitingHere();
  void Finish(Result result);
  static Result Write(Job& job, uint64_t serial);
  static bool WriteBackup(const std::string& path, const std::vector<uint8_t>& bytes);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> waiting_;
  uint64_t waitingSerial_ = 0;
  uint64_t nextSerial_ = 1;
  bool running_ = false;
  bool stop_ = false;
  // The thread could not be started; jobs are written on the caller's thread.
  bool noThread_ = false;
  std::vector<Result> finished_;
  std::thread thread_;
};

}  // namespace Kestovar
