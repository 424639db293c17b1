/*
 * Keeps one process-wide state: the temporary data folder, the assets path and the tables once
 * loaded. Init fills in both paths, so it has to run before the helpers that use them; until then
 * they are empty strings. The file helpers then work on that folder, and setup or write errors end
 * in Fail, which aborts the process.
 */
#include "fuzz/FuzzEnv.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PreferencesFlush.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

struct Env {
  std::string data;
  std::string assets;
  std::shared_ptr<Kestovar::Tables> tables;
};

// Never destroyed: the exit handler below still needs the folder's name.
Env& E() {
  static Env* env = new Env;
  return *env;
}

void RemoveFolder() {
  // Only the folder this process made (it has our pattern and our pid in it).
  if (E().data.empty()) return;
  // The error_code overload reports a failed removal without throwing, because an exception
  // leaving an exit handler would terminate the process.
  std::error_code ec;
  fs::remove_all(E().data, ec);
}

}  // namespace

void Init() {
  Env& e = E();
  // A non-empty folder name marks setup as done, so targets can call this for each input.
  if (!e.data.empty()) return;
  const char* log = std::getenv("FUZZ_LOG");
  engine::detail::SetStderrLevel(log && *log == '1' ? engine::LogType::Log : engine::LogType::Exception);
  std::string base = fs::temp_directory_path().string() + "/yuvantra-fuzz-XXXXXX";
  std::vector<char> name(base.begin(), base.end());
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  name.push_back('\0');
  if (!mkdtemp(name.data())) Fail("cannot make a temporary data folder under " + base);
  e.data = name.data();
  std::atexit(RemoveFolder);
  const char* assets = std::getenv("YUVANTRA_ASSETS");
  // A variable that is set but empty counts as unset.
  e.assets = assets && *assets ? assets : YUVANTRA_SOURCE_ASSETS;
  engine::detail::SetDataFolder(e.data);
  engine::detail::SetAssetsFolder(e.assets);
}

const std::string& DataFolder() { return E().data; }
const std::string& AssetsFolder() { return E().assets; }

std::string InData(std::string_view name) { return E().data + "/" + std::string(name); }

void ClearDataFolder() {
  engine::detail::ResetPreferences();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(E().data, ec)) fs::remove_all(entry.path(), ec);
  engine::detail::ResetPreferences();
}

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SomeFileHolds(std::span<const uint8_t> bytes) {
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(E().data, ec)) {
    // Comparing sizes first avoids reading files that cannot match.
    if (!entry.is_regular_file(ec) || entry.file_size(ec) != bytes.size()) continue;
    auto held = ReadFile(entry.path().string());
    if (std::equal(held.begin(), held.end(), bytes.begin(), bytes.end())) return true;
  }
  return false;
}

std::shared_ptr<Kestovar::Tables> ShippedTables() {
  Env& e = E();
  // The tables are kept in the shared state, so later calls skip the disk.
  if (!e.tables) {
    e.tables = Kestovar::TableLoader::LoadFolder(e.assets + "/tables");
    if (!e.tables) Fail("the shipped tables cannot be read from " + e.assets + "/tables");
    e.tables->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(e.tables);
  }
  return e.tables;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  // abort skips atexit handlers, so RemoveFolder does not run and the data folder stays.
  std::abort();
}

}  // namespace fuzz
