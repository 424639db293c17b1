#include "data/player/UserDataBackgroundWriter.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataFiles.h"

using Kestovar::UserDataBackgroundWriter;
using Kestovar::UserDataFiles;

UserDataBackgroundWriter::~UserDataBackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

UserDataBackgroundWriter::Handed UserDataBackgroundWriter::Submit(Job job) {
  Handed handed;
  {
    std::lock_guard lock(mutex_);
    if (waiting_ && waiting_->backup == Backup::Due) {
      if (job.backup == Backup::None) {
        job.backup = Backup::Due;
        job.backupPath = std::move(waiting_->backupPath);
        handed.tookOverBackup = true;
      } else if (job.backup == Backup::Refused) {
        handed.droppedBackup = true;
      }
    }
    waiting_ = std::move(job);
    waitingSerial_ = handed.serial = nextSerial_++;
    if (!thread_.joinable() && !noThread_) {
      // Signals go to the main thread, which turns a quit signal into an orderly quit; the writer
      // inherits a mask that blocks them all.
      sigset_t all, previous;
      sigfillset(&all);
      pthread_sigmask(SIG_SETMASK, &all, &previous);
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        noThread_ = true;
      }
      pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
  }
  if (noThread_) {
    // No thread could be started: the save is written here and now, as a save always was.
    WriteWaitingHere();
    return handed;
  }
  wake_.notify_one();
  return handed;
}

void UserDataBackgroundWriter::WriteWaitingHere() {
  std::unique_lock lock(mutex_);
  if (!waiting_) return;
  Job job = std::move(*waiting_);
  waiting_.reset();
  const uint64_t serial = waitingSerial_;
  lock.unlock();
  Finish(Write(job, serial));
}

uint64_t UserDataBackgroundWriter::WriteHere(Job job) {
  WaitUntilIdle();
  uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    serial = nextSerial_++;
  }
  Finish(Write(job, serial));
  return serial;
}

void UserDataBackgroundWriter::Finish(Result result) {
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(result));
}

void UserDataBackgroundWriter::TakeResults(std::vector<Result>& into) {
  std::lock_guard lock(mutex_);
  if (finished_.empty()) return;
  for (auto& result : finished_) into.push_back(std::move(result));
  finished_.clear();
}

void UserDataBackgroundWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

bool UserDataBackgroundWriter::Busy() const {
  std::lock_guard lock(mutex_);
  return waiting_.has_value() || running_;
}

void UserDataBackgroundWriter::Run() {
  // Below the main thread: waking the writer must not take the CPU from the frame that handed the
  // save over. A save waited for (pause, quit) still gets it, only later when the CPU is busy.
  setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_.has_value() || stop_; });
    // A stop still writes what was handed over: the newest save must reach the disk.
    if (!waiting_) return;
    Job job = std::move(*waiting_);
    waiting_.reset();
    const uint64_t serial = waitingSerial_;
    running_ = true;
    lock.unlock();
    Result result = Write(job, serial);
    lock.lock();
    running_ = false;
    finished_.push_back(std::move(result));
    idle_.notify_all();
  }
}

UserDataBackgroundWriter::Result UserDataBackgroundWriter::Write(Job& job, uint64_t serial) {
  Result result;
  result.serial = serial;
  result.backup = job.backup;
  result.nowTicks = job.nowTicks;
  {
    engine::detail::ScopedLogCapture capture(result.saveLog);
    result.saved = UserDataFiles::Write(job.savePath, job.bytes, &result.error);
  }
  if (!result.saved) return result;
  if (job.backup == Backup::Due) {
    engine::detail::ScopedLogCapture capture(result.backupLog);
    result.backupWritten = WriteBackup(job.backupPath, job.bytes);
  }
  result.buffer = UserDataBuffer::FromBytes(std::move(job.bytes));
  return result;
}

bool UserDataBackgroundWriter::WriteBackup(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A backup that is no save of ours (damaged, or some other file put there) is kept, not replaced.
  if (UserDataFiles::Read(path).status == UserDataFiles::ReadStatus::Damaged) {
    if (auto kept = UserDataFiles::KeepAside(path, UserDataFiles::DamagedSuffix)) {
      engine::Debug::LogWarning("The backup copy " + path + " is no readable save; it is kept as " + *kept);
    } else {
      engine::Debug::LogError("The backup copy " + path +
                              " is no readable save and could not be kept "
                              "aside; it is not replaced");
      return false;
    }
  }
  std::string error;
  if (!UserDataFiles::Write(path, bytes, &error)) {
    engine::Debug::LogError("The backup copy could not be written to " + path + ": " + error);
    return false;
  }
  return true;
}
