// Writes the seed corpora of the fuzz targets from files the game itself writes: saves, backup
// copies and restore files through the save API, preferences through the engine's store, cloud
// documents through the desktop document store, and the shipped tables, registries and build
// settings as they are. Run it again after the save format or the content changes:
//   fuzz_make_seeds tests/data/fuzz
// Only files named "seed-*" are written; inputs kept from findings are never touched.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Config.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Preferences.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Encoding.h"
#include "fuzz/FuzzEnv.h"
#include "sdk/LocalCloudStore.h"
#include "sdk/Settings.h"

namespace fs = std::filesystem;
using Kestovar::Config;

namespace {

fs::path gOut;
int gWritten = 0;

void Seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes,
          int prefix = -1) {
  std::vector<uint8_t> out;
  if (prefix >= 0) out.push_back(static_cast<uint8_t>(prefix));
  out.insert(out.end(), bytes.begin(), bytes.end());
  fs::create_directories(gOut / target);
  fuzz::WriteFile((gOut / target / ("seed-" + name)).string(), out);
  ++gWritten;
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// A player some way into the game: currencies, items, hero cards, tutorials, records, purchases.
void Play(UserDataSystem& user) {
  const int currency = static_cast<int>(Config::RewardType::Currency);
  user.SetReward(currency, static_cast<int>(Config::CurrencyID::Cash), engine::BigInteger(750));
  user.SetReward(currency, static_cast<int>(Config::CurrencyID::Material), engine::BigInteger(90));
  user.SetReward(currency, static_cast<int>(Config::CurrencyID::Money), engine::BigInteger::Parse("123456789012345678901234567890"));
  user.SetReward(currency, static_cast<int>(Config::CurrencyID::Rune), engine::BigInteger(4000000));
  user.SetReward(static_cast<int>(Config::RewardType::Item), 1, engine::BigInteger(12));
  user.SetReward(static_cast<int>(Config::RewardType::Item), 2, engine::BigInteger(5));
  if (auto heroes = fuzz::ShippedTables()->GetTable<Kestovar::HeroBasic>()) {
    int n = 0;
    for (const auto& row : heroes->DataList()) {
      if (n++ == 4) break;
      user.SetReward(static_cast<int>(Config::RewardType::Hero), row->idx(), engine::BigInteger(n * 3));
    }
  }
  user.Tutorial = {"Tutorial_Start", "Tutorial_Battle"};
  user.BuyInappIds = {"remove_ads"};
  user.AddRecordCount(1, 3);
  user.AddRecordCount(2, 1, {"10101"});
  user.PiggyBankSave.Value(40);
  user.Bgm = false;
  user.Language = Config::Language::ja;
}

void Saves() {
  struct Case {
    const char* name;
    bool played;
  };
  for (Case c : {Case{"new-player", false}, Case{"played", true}}) {
    fuzz::ClearDataFolder();
    UserDataSystem user;
    user.Saver().errorCount = [] { return 0; };
    user.backupPeriod = 0;  // every save also writes the backup copy
    user.Load();
    if (c.played) Play(user);
    if (!user.Saver().SaveFile()) fuzz::Fail("the save could not be written");
    const auto save = fuzz::ReadFile(user.GetSaveFilePath());
    const auto backup = fuzz::ReadFile(user.GetBackUpSaveFilePath(user.backupFormat));
    if (save.empty() || backup.empty()) fuzz::Fail("the save or its backup is missing");
    Seed("fuzz_save", std::string(c.name) + "-memory", save, 0);
    Seed("fuzz_save", std::string(c.name) + "-master", save, 1);
    Seed("fuzz_save", std::string(c.name) + "-backup", backup, 2);
    // The restore file holds what a download decoded: the same bytes as an uploaded save.
    Seed("fuzz_save", std::string(c.name) + "-restore", save, 3);

    sdk::LocalCloudStore store;
    sdk::Document doc;
    doc["binary"] = engine::Base64Encode(save);
    doc["saveDate"] = int64_t{638450000000000000};
    doc["userid"] = std::string("player-1");
    const std::string path = "USERDATA/player-1";
    store.SetDocument(path, doc, nullptr);
    Seed("fuzz_cloud", std::string(c.name) + "-document", fuzz::ReadFile(fuzz::InData(store.FileOf(path))));
  }
}

void Preferences() {
  fuzz::ClearDataFolder();
  engine::Preferences::SetString("LAST_BACKUP_TIME", "638450000000000000");
  engine::Preferences::SetInt("BGM", 1);
  engine::Preferences::SetInt("LowestInt", -2147483647 - 1);
  engine::Preferences::SetFloat("Volume", 0.75f);
  engine::Preferences::SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
  engine::Preferences::SetFloat("Infinite", -std::numeric_limits<float>::infinity());
  engine::Preferences::SetString("Name", "\xed\x95\x9c\xea\xb8\x80 text");
  engine::Preferences::Save();
  Seed("fuzz_prefs", "engine-written", fuzz::ReadFile(fuzz::InData("prefs.json")));
}

void Content() {
  const fs::path assets = fuzz::AssetsFolder();
  const auto names = Kestovar::TableLoader::TableNames();
  for (size_t i = 0; i < names.size(); ++i)
    Seed("fuzz_table", names[i], fuzz::ReadFile((assets / "tables" / (names[i] + ".json")).string()),
         static_cast<int>(i));
  const char* registries[] = {"Animations", "Config", "Materials", "SoundPlayer"};
  for (int i = 0; i < 4; ++i)
    Seed("fuzz_registries", registries[i],
         fuzz::ReadFile((assets / "registries" / (std::string(registries[i]) + ".json")).string()), i);
  Seed("fuzz_keys", "build-settings", fuzz::ReadFile((assets / std::string(sdk::Settings::BuildSettingsFile)).string()));
  // The keys file is the developer's; its shape is the two secrets the settings read from it.
  nlohmann::json keys = {{"adSdkKey", "0123456789abcdef"}, {"attributionDevKey", "devkey-XYZ"}};
  Seed("fuzz_keys", "keys-file", Text(keys.dump(2)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus root, e.g. tests/data/fuzz>\n", argv[0]);
    return 2;
  }
  gOut = argv[1];
  fuzz::Init();
  fuzz::ShippedTables();
  Saves();
  Preferences();
  Content();
  std::printf("fuzz_make_seeds: %d seeds written under %s\n", gWritten, gOut.c_str());
  return 0;
}
