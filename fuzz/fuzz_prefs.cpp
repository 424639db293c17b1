// The preferences file (prefs.json in the data folder) as the engine reads it at first use. A file
// that does not read is set aside whole; what does read survives a write and a fresh read exactly.
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesFlush.h"
#include "fuzz/FuzzEnv.h"

namespace {

using engine::Preferences;

struct Seen {
  bool has;
  int i;
  float f;
  std::string s;
  bool operator==(const Seen& o) const {
    return has == o.has && i == o.i && std::memcmp(&f, &o.f, sizeof f) == 0 && s == o.s;
  }
};

Seen Look(const std::string& key) {
  return {Preferences::HasKey(key), Preferences::GetInt(key, -7), Preferences::GetFloat(key, -7.5f),
          Preferences::GetString(key, "-")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::ClearDataFolder();
  const std::string path = fuzz::InData("prefs.json");
  std::span<const uint8_t> input(data, size);
  fuzz::WriteFile(path, input);

  // The keys the file names, looked at through the store.
  std::vector<std::string> keys{"LAST_BACKUP_TIME"};
  auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_object())
    for (auto it = doc.begin(); it != doc.end() && keys.size() < 32; ++it) keys.push_back(it.key());
  std::vector<Seen> before;
  for (const auto& key : keys) before.push_back(Look(key));
  if (!fuzz::SomeFileHolds(input)) fuzz::Fail("the preferences file was lost on reading");

  Preferences::SetString("fuzz.written", "kept");
  Preferences::Save();
  engine::detail::ResetPreferences();
  if (Preferences::GetString("fuzz.written") != "kept") fuzz::Fail("a saved preference did not come back");
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == "fuzz.written") continue;
    if (!(Look(keys[k]) == before[k])) fuzz::Fail("the preference \"" + keys[k] + "\" changed in a round trip");
  }
  return 0;
}
