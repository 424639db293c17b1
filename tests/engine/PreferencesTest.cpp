/*
 * Runs the preference store against real files in a temporary folder and checks what reaches the
 * disk and what comes back. Setters change values in memory; a flush, a Save or a reset brings
 * them to prefs.json, and the first access after a reset reads that file again. The fixture points
 * the engine at the folder, captures the log and undoes its global settings afterwards. Damage is
 * simulated by writing the files directly, and a failing disk by replacing the rename function.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesFlush.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

// Binary mode keeps the bytes as they are, so that damaged content with zero bytes can be compared
// exactly.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::detail::SetDataFolder(tmp.path().string());
  }
  void TearDown() override {
    // The reset comes first, while the data folder is still the temporary one: values not yet
    // written must not end up anywhere else.
    engine::detail::ResetPreferences();
    engine::detail::SetRenameFunction({});
    engine::detail::SetDataFolder({});
  }
  // What the engine does between two runs.
  void Restart() { engine::detail::ResetPreferences(); }
  fs::path file() const { return tmp.path() / "prefs.json"; }
  void WriteFile(std::string_view text) { std::ofstream(file(), std::ios::binary) << text; }

  engine::testing::TempFolder tmp;
  engine::testing::LogCapture log;
};

// There is no Save before the restart, so the reset itself has to keep pending values. The
// 18-digit time is far beyond the int range and is therefore kept as text.
TEST_F(PreferencesTest, ValuesSurviveARestart) {
  Preferences::SetInt("APP_FIRST_OPEN", 1);
  Preferences::SetFloat("volume", 0.1f);
  Preferences::SetString("LAST_BACKUP_TIME", "638396640000000000");
  Preferences::SetString("name", "용사 \"quoted\"\n");
  Restart();
  EXPECT_EQ(Preferences::GetInt("APP_FIRST_OPEN"), 1);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Preferences::GetString("LAST_BACKUP_TIME"), "638396640000000000");
  EXPECT_EQ(Preferences::GetString("name"), "용사 \"quoted\"\n");
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PreferencesTest, FlushWritesTheFileAtTheEndOfTheFrameItChanged) {
  Preferences::SetInt("PackageRollingOrder", 3);
  // Setting a value touches memory only; the file appears with the flush.
  EXPECT_FALSE(fs::exists(file()));
  engine::detail::FlushPreferencesIfDirty();
  ASSERT_TRUE(fs::exists(file()));
  auto doc = nlohmann::json::parse(ReadText(file()));
  EXPECT_EQ(doc["PackageRollingOrder"]["type"], "int");
  EXPECT_EQ(doc["PackageRollingOrder"]["value"], 3);

  // Nothing changed: no write (the file removed behind our back stays removed).
  fs::remove(file());
  // Storing the value already held and deleting an unknown key must not count as changes, or the
  // flush would bring the removed file back.
  Preferences::SetInt("PackageRollingOrder", 3);
  Preferences::DeleteKey("never-set");
  engine::detail::FlushPreferencesIfDirty();
  EXPECT_FALSE(fs::exists(file()));

  Preferences::SetInt("PackageRollingOrder", 4);
  Preferences::Save();
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
  Preferences::SetString("k", "12");
  // Text that looks like a number is not converted: the int getter gives its default, 7, and not
  // 12.
  EXPECT_EQ(Preferences::GetInt("k", 7), 7);
  EXPECT_EQ(Preferences::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(Preferences::GetInt("missing", 1), 1);
  EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
  Preferences::SetInt("k", 12);  // setting changes the type
  EXPECT_EQ(Preferences::GetInt("k"), 12);
  EXPECT_EQ(Preferences::GetString("k", "none"), "none");
  EXPECT_TRUE(Preferences::HasKey("k"));
  Restart();
  EXPECT_EQ(Preferences::GetInt("k"), 12);
  EXPECT_EQ(Preferences::GetString("k", "none"), "none");
}

TEST_F(PreferencesTest, ExtremeNumbersRoundTrip) {
  const float floats[] = {0.1f, -0.0f, 3.4028235e38f, 1.4e-45f, INFINITY, -INFINITY};
  for (size_t i = 0; i < std::size(floats); ++i) Preferences::SetFloat("f" + std::to_string(i), floats[i]);
  // Apart from the others because NaN differs from itself and is checked with isnan. JSON has no
  // number for NaN or infinity, so these values need a form of their own in the file.
  Preferences::SetFloat("nan", NAN);
  Preferences::SetInt("min", INT32_MIN);
  Preferences::SetInt("max", INT32_MAX);
  Restart();
  for (size_t i = 0; i < std::size(floats); ++i) {
    float back = Preferences::GetFloat("f" + std::to_string(i), 99);
    // Compares bits, since == would accept 0.0f for -0.0f. The default of 99 is not in the list,
    // so a lost key shows up too.
    EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof(float)), 0) << i;
  }
  EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
  EXPECT_EQ(Preferences::GetInt("min"), INT32_MIN);
  EXPECT_EQ(Preferences::GetInt("max"), INT32_MAX);
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PreferencesTest, InvalidUtf8TextDoesNotStopTheWrite) {
  Preferences::SetString("name", "bad \xff byte");
  Preferences::SetInt("other", 9);
  Restart();
  EXPECT_EQ(Preferences::GetInt("other"), 9);
  // The byte 0xff cannot occur in UTF-8. It comes back as U+FFFD, which takes three bytes.
  EXPECT_EQ(Preferences::GetString("name"), "bad \xef\xbf\xbd byte");  // replaced, not lost with the rest
}

TEST_F(PreferencesTest, DeletionsPersist) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  // Puts both keys in the file first, so that the deletion has to remove a saved entry and not
  // just a pending one.
  Restart();
  Preferences::DeleteKey("a");
  Restart();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("b"), 2);
  Preferences::DeleteAll();
  Restart();
  EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, AFlushStoppedHalfWayLeavesNothingForTheNextStart) {
  Preferences::SetInt("a", 1);
  Preferences::Save();
  // The game killed after the temporary was written, before the rename.
  std::ofstream(tmp.path() / "prefs.json.tmp777_3") << "{\"a\": {\"type\": \"int\", \"val";
  Restart();
  // The first access after the restart reads the complete file, and clears away the leftover
  // temporary.
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_FALSE(fs::exists(tmp.path() / "prefs.json.tmp777_3"));
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // JSON cut short, valid JSON that is not an object, and raw bytes. The last needs its length of
  // 3, as a string built from the bare literal would end at the first zero byte.
  const std::string damaged[] = {"{\"a\": {\"type\": \"int\", \"val", "[1, 2]", std::string("\0\0\xff", 3)};
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    log.Clear();
    WriteFile(text);
    // The first access loads the file, and it is this load that moves the damaged one to
    // prefs.json.bad. The checks below depend on it having happened.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(ReadText(tmp.path() / "prefs.json.bad"), text);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Errors(), 0);
    Preferences::SetInt("a", 5);  // the store works on as usual
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 5);
    // Drops the loaded values so that the next round reads the file it writes, and not what is
    // still in memory.
    Restart();
    fs::remove(file());
  }
}

TEST_F(PreferencesTest, UnreadableEntriesAreSkippedAndTheRestIsKept) {
  WriteFile(R"({"good": {"type": "int", "value": 4},
               "wrongType": {"type": "int", "value": "four"},
               "tooBig": {"type": "int", "value": 4294967296},
               "unknown": {"type": "bool", "value": true},
               "bare": 3})");
  EXPECT_EQ(Preferences::GetInt("good"), 4);
  EXPECT_FALSE(Preferences::HasKey("wrongType"));
  EXPECT_FALSE(Preferences::HasKey("tooBig"));
  EXPECT_FALSE(Preferences::HasKey("unknown"));
  EXPECT_FALSE(Preferences::HasKey("bare"));
  // One warning for each entry skipped. 4294967296 is 2 to the power of 32, so it does not fit an
  // int and is refused rather than cut down to 0.
  EXPECT_EQ(log.Warnings().size(), 4u);
  EXPECT_FALSE(fs::exists(tmp.path() / "prefs.json.bad"));
}

TEST_F(PreferencesTest, FailedWriteIsRetriedUntilItSucceeds) {
  Preferences::SetInt("a", 1);
  // Fails the way rename does, with -1 and errno set, at the step that would put the new file in
  // place.
  engine::detail::SetRenameFunction([](const char*, const char*) {
    errno = ENOSPC;
    return -1;
  });
  engine::detail::FlushPreferencesIfDirty();
  engine::detail::FlushPreferencesIfDirty();
  EXPECT_FALSE(fs::exists(file()));
  size_t failures = 0;
  for (auto& w : log.Warnings()) failures += w.starts_with("Preferences:");
  EXPECT_EQ(failures, 1u);  // one warning for the run of failures, not one per frame
  engine::detail::SetRenameFunction({});
  // No value was set since the failures: the change must still be marked as unwritten for this
  // flush to save it.
  engine::detail::FlushPreferencesIfDirty();
  Restart();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
