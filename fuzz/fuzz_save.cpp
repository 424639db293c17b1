// The player's save as the loader meets it. The first byte picks where the rest lands:
//   0  in memory: the verifier, then the reader; what loads is written and must read back
//   1  as Master.dat
//   2  as the backup copy, beside a damaged Master.dat
//   3  as the restore file a cloud download leaves, beside a good Master.dat
// Whatever the bytes, the load ends, and an input that does not load is still on disk afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataFiles.h"
#include "data/player/UserDataReader.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserDataWriter.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzEnv.h"

namespace {

const std::vector<uint8_t>& GoodSave() {
  static const std::vector<uint8_t> bytes = [] {
    UserDataSystem fresh;
    fresh.Cash.Value(1234);
    return Kestovar::UserDataWriter::Build(fresh);
  }();
  return bytes;
}

void InMemory(std::span<const uint8_t> input) {
  auto buffer = Kestovar::UserDataBuffer::FromBytes(std::vector<uint8_t>(input.begin(), input.end()));
  if (!buffer) return;
  UserDataSystem user;
  if (!Kestovar::UserDataReader::Read(user, buffer->Root())) return;
  // A model the reader accepted is one the game will save: its own save must read again.
  std::string why;
  auto again = Kestovar::UserDataBuffer::FromBytes(Kestovar::UserDataWriter::Build(user), &why);
  if (!again) fuzz::Fail("the save written from a loaded model does not verify: " + why);
  UserDataSystem second;
  if (!Kestovar::UserDataReader::Read(second, again->Root(), &why))
    fuzz::Fail("the save written from a loaded model does not read: " + why);
}

void FromFiles(int where, std::span<const uint8_t> input) {
  fuzz::ClearDataFolder();
  UserDataSystem user;
  user.Saver().errorCount = [] { return 0; };
  const std::string save = user.GetSaveFilePath();
  const std::string backup = user.GetBackUpSaveFilePath(user.backupFormat);
  const std::string restore = user.GetBackUpSaveFilePath();
  static const uint8_t damaged[] = "this is no save buffer at all";
  if (where == 1) {
    fuzz::WriteFile(save, input);
  } else if (where == 2) {
    fuzz::WriteFile(save, damaged);
    fuzz::WriteFile(backup, input);
  } else {
    fuzz::WriteFile(save, GoodSave());
    fuzz::WriteFile(restore, input);
  }
  user.Load();
  if (where == 3) {
    // A download that failed to read falls back to the good local save, and is kept aside.
    if (user.Saver().saveUnreadable) fuzz::Fail("a bad restore file made the good save unreadable");
    const bool restored = !engine::Files::Exists(restore) && Kestovar::UserDataFiles::Read(save).status ==
                                                                  Kestovar::UserDataFiles::ReadStatus::Ok;
    if (!restored && !fuzz::SomeFileHolds(input)) fuzz::Fail("a restore file that did not load is gone");
    if (!restored && fuzz::ReadFile(save) != GoodSave()) fuzz::Fail("a bad restore file changed the save");
    return;
  }
  if (user.Saver().saveUnreadable && !fuzz::SomeFileHolds(input))
    fuzz::Fail("an unreadable save was not kept on disk");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::ShippedTables();
  if (size == 0) return 0;
  std::span<const uint8_t> input(data + 1, size - 1);
  const int where = data[0] & 3;
  if (where == 0)
    InMemory(input);
  else
    FromFiles(where, input);
  return 0;
}
