// The cloud save document as the restore path reads it: the document file of the desktop store,
// then its "binary" field (Base64 of a save) written as the restore file and loaded beside a good
// local save. A document that does not give a loadable save never costs the local save.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "data/player/UserDataFiles.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserDataWriter.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/system/Encoding.h"
#include "fuzz/FuzzEnv.h"
#include "sdk/LocalCloudStore.h"

namespace {

constexpr const char* kDocument = "USERDATA/fuzzplayer";

const std::vector<uint8_t>& GoodSave() {
  static const std::vector<uint8_t> bytes = [] {
    UserDataSystem fresh;
    fresh.Cash.Value(4321);
    return Kestovar::UserDataWriter::Build(fresh);
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::ShippedTables();
  fuzz::ClearDataFolder();
  std::span<const uint8_t> input(data, size);
  fuzz::WriteFile(fuzz::InData(sdk::LocalCloudStore::FileOf(kDocument)), input);

  sdk::LocalCloudStore store;
  bool answered = false;
  sdk::CloudStatus status = sdk::CloudStatus::Failed;
  sdk::Document document;
  store.GetDocument(kDocument, [&](sdk::CloudStatus s, const sdk::Document& d) {
    answered = true;
    status = s;
    document = d;
  });
  static int frame = 0;
  frame += 16;
  engine::detail::DrainMainThread(frame);
  if (!answered) fuzz::Fail("the document store gave no answer");
  if (status != sdk::CloudStatus::Ok) return 0;
  auto it = document.find("binary");
  if (it == document.end() || !std::holds_alternative<std::string>(it->second)) return 0;
  auto bytes = engine::Base64Decode(std::get<std::string>(it->second));
  if (!bytes) return 0;

  UserDataSystem user;
  user.Saver().errorCount = [] { return 0; };
  const std::string save = user.GetSaveFilePath();
  const std::string restore = user.GetBackUpSaveFilePath();
  fuzz::WriteFile(save, GoodSave());
  fuzz::WriteFile(restore, *bytes);
  user.Load();
  if (user.Saver().saveUnreadable) fuzz::Fail("a downloaded save made the good local save unreadable");
  const bool restored =
      !engine::Files::Exists(restore) && Kestovar::UserDataFiles::Read(save).status == Kestovar::UserDataFiles::ReadStatus::Ok;
  if (!restored && fuzz::ReadFile(save) != GoodSave()) fuzz::Fail("a download that did not load changed the save");
  if (!restored && !fuzz::SomeFileHolds(*bytes)) fuzz::Fail("a download that did not load is gone");
  return 0;
}
