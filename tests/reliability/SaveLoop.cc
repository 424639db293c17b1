// The driver of the kill-during-save and quit-during-save tests. Two commands, both on one data
// folder:
//   reliability_save_loop loop  <data folder> <log> [backup-every-save] [background]
//     a start (the game's load), then saves through the game's save API as fast as it can, one
//     change of the player between two saves, until it is killed or asked to quit (SIGINT or
//     SIGTERM); after each save known to be on disk, its counter is appended to <log> (outside the
//     data folder).
//     Without "background" every save is an immediate one, waited for. With it the saves go the way
//     of the frame step: each frame hands a save to the writer thread and takes up the outcome of
//     those that finished; before handing one over the frame appends its counter to <log>.handed.
//     A quit request ends the loop the way the game quits: an immediate save, its counter logged,
//     exit 0.
//   reliability_save_loop check <data folder> <log>
//     a start as the game makes it, then the verdict on one line:
//       "ok <counter loaded> <last counter logged> <source>" and exit 0, or
//       "FAIL <what>" and exit 1
// The counter is the gem count: every save of the loop raises it by one, so the newest complete
// save holds the last logged value, or one more when the kill fell between the save and the log;
// with background saves, any value from the last logged to the last handed over.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "data/player/TimeSystem.h"
#include "data/player/UserDataFiles.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesFlush.h"
#include "engine/platform/QuitSignals.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"

namespace fs = std::filesystem;

namespace {

int gErrors = 0;

void Start(const std::string& folder) {
  engine::detail::SetStderrLevel(engine::LogType::Exception);
  engine::detail::SetDataFolder(folder);
  engine::detail::SetAssetsFolder(YUVANTRA_SOURCE_ASSETS);
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  if (!tables) {
    std::printf("FAIL the shipped tables do not load\n");
    std::exit(1);
  }
  tables->Load();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  // The game's clock as a start without network has it: the device clock.
  TimeSystem::standardTime = engine::DateTime::Now();
}

long LastLogged(const std::string& log) {
  std::ifstream in(log);
  long value = 0, last = 0;
  while (in >> value) last = value;
  return last;
}

bool Append(int fd, long counter) {
  const std::string line = std::to_string(counter) + "\n";
  return ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

// One change of the player between two saves.
void Change(UserDataSystem& user, int counter) {
  user.Cash.Value(counter);
  // The save grows and shrinks a little, so kills land in writes of several sizes.
  user.Tutorial.push_back("step_" + std::to_string(counter));
  if (user.Tutorial.size() > 40) user.Tutorial.erase(user.Tutorial.begin(), user.Tutorial.begin() + 30);
  user.Rune.Value(user.Rune.Value() + engine::BigInteger(counter));
}

// The game's quit: an immediate save, waited for; its counter is the last line of the log.
int Quit(UserDataSystem& user, int fd, int counter) {
  if (!user.Saver().SaveFile()) {
    std::printf("FAIL the save at quit was refused\n");
    return 1;
  }
  engine::detail::FlushPreferencesIfDirty();
  return Append(fd, counter) ? 0 : 1;
}

int Loop(const std::string& folder, const std::string& log, bool backupEverySave, bool background) {
  engine::QuitSignals::Install();
  Start(folder);
  UserDataSystem user;
  if (backupEverySave) user.backupPeriod = 0;
  user.Load();
  if (user.Saver().saveUnreadable) {
    std::printf("FAIL the loop's own start found no readable save\n");
    return 1;
  }
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return 1;
  const int handedFd =
      background ? ::open((log + ".handed").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
  if (background && handedFd < 0) return 1;
  // RELIABILITY_SAVES=n stops after n saves (a folder prepared for another test); else until killed.
  const char* limit = std::getenv("RELIABILITY_SAVES");
  long saves = limit ? std::atol(limit) : -1;
  // Background saves handed over and not yet known to be on disk: (save number, counter).
  std::deque<std::pair<uint64_t, int>> onTheirWay;
  for (int counter = user.Cash.Value() + 1;; ++counter) {
    if (engine::QuitSignals::Requested()) return Quit(user, fd, counter - 1);
    if (saves >= 0 && saves-- == 0) return background ? Quit(user, fd, counter - 1) : 0;
    Change(user, counter);
    if (!background) {
      if (!user.Saver().SaveFile()) {
        std::printf("FAIL a save was refused\n");
        return 1;
      }
      // The backup's time stamp lives in the preferences, flushed as the engine does every frame.
      engine::detail::FlushPreferencesIfDirty();
      if (!Append(fd, counter)) return 1;
      continue;
    }
    // One frame: the counter handed over is logged before the save leaves, the finished saves are
    // taken up, and the newest of them is logged.
    if (!Append(handedFd, counter)) return 1;
    const uint64_t serial = user.Saver().StartSave();
    if (serial == 0) {
      std::printf("FAIL a save was refused\n");
      return 1;
    }
    onTheirWay.emplace_back(serial, counter);
    user.Saver().Update(0);
    engine::detail::FlushPreferencesIfDirty();
    int written = -1;
    while (!onTheirWay.empty() && onTheirWay.front().first <= user.Saver().WrittenThrough()) {
      written = onTheirWay.front().second;
      onTheirWay.pop_front();
    }
    if (written >= 0 && !Append(fd, written)) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int Temporaries(const std::string& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) ++count;
  return count;
}

int Check(const std::string& folder, const std::string& log) {
  Start(folder);
  const bool hadSave = fs::exists(fs::path(folder) / "Master.dat");
  // What the kill left half written; the start must clear it.
  const int temporaries = Temporaries(folder);
  UserDataSystem user;
  user.Load();
  const long logged = LastLogged(log);
  const long loaded = user.Cash.Value();
  // Background saves: anything handed over may be on disk; the last one handed over is the newest.
  const bool background = fs::exists(log + ".handed");
  const long newest = background ? std::max(LastLogged(log + ".handed"), logged) : logged + 1;
  if (user.Saver().saveUnreadable || (logged > 0 && loaded == 0)) {
    std::printf("FAIL fresh start over a good copy (logged %ld, save present %d)\n", logged, hadSave);
    return 1;
  }
  if (loaded < logged || loaded > newest) {
    std::printf("FAIL loaded %ld, the newest complete save holds %ld to %ld\n", loaded, logged, newest);
    return 1;
  }
  // A start writes what it loaded; the next start must read it back.
  if (!user.Saver().SaveFile()) {
    std::printf("FAIL the start could not save\n");
    return 1;
  }
  // The preferences are read at their first use, which the save above makes at the latest.
  if (const int left = Temporaries(folder); left > 0) {
    std::printf("FAIL %d temporary files of interrupted writes are still there after the start\n", left);
    return 1;
  }
  // From here on the loop counts from what this start saved.
  if (loaded != logged) {
    std::ofstream(log, std::ios::app) << loaded << "\n";
  }
  // The next loop hands over its own saves.
  if (background) fs::remove(log + ".handed");
  std::printf("ok %ld %ld %s temporaries=%d\n", loaded, logged, hadSave ? "save" : "backup", temporaries);
  (void)gErrors;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc >= 4 && command == "loop") {
    bool backupEverySave = false, background = false;
    for (int i = 4; i < argc; ++i) {
      const std::string option = argv[i];
      if (option == "backup-every-save")
        backupEverySave = true;
      else if (option == "background")
        background = true;
      else
        return 2;
    }
    return Loop(argv[2], argv[3], backupEverySave, background);
  }
  if (argc == 4 && command == "check") return Check(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: %s loop <data folder> <log> [backup-every-save] [background] | check <data folder> <log>\n",
      argv[0]);
  return 2;
}
