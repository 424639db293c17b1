// The translated texts: the shipped content has every key in Korean, Japanese and traditional
// Chinese with the English text's placeholders, and the content check reports a translation that
// changes them, a broken colour tag and a key left untranslated.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "ContentFiles.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidationCommand.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/TranslationCoverage.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Checks the translated texts at three levels: the whole validation command run on a content
// folder, the validator run on tables held in memory, and the coverage count run on raw JSON text.
// The fixture loads the shipped tables once; a test that needs faulty texts edits a freshly parsed
// text file, puts the resulting table into a copy of the table set and compares the findings.
// Tests of the command give it a temporary stream and read back what it printed. The last test
// looks at the characters themselves, to see that each text uses its language's script.
const std::string kAssets = YUVANTRA_SOURCE_ASSETS;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, on which json::parse throws.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lines of what the command printed to `out`.
std::vector<std::string> Lines(std::FILE* out) {
  // The command leaves the position after its last write, so reading needs the rewind; C also
  // requires repositioning between writing and reading one stream.
  std::rewind(out);
  std::vector<std::string> lines;
  // A line longer than 511 bytes would come back as several entries and upset the line counts the
  // tests assert.
  char line[512];
  while (std::fgets(line, sizeof line, out)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    lines.push_back(text);
  }
  return lines;
}

// Whether a text holds a character of the script its language is written in.
bool HoldsScript(const std::string& lang, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative in the comparisons below.
    const unsigned char c = text[i];
    // The lead byte gives the sequence length, and the shifted mask strips its length bits. For 확
    // (ED 99 95) the length is 3 and the mask 0x0F, leaving 0xD; the two following bytes add six
    // bits each, giving 0xD655, inside the Korean range.
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    i += length;
    // Han characters count for Japanese as well as Chinese, so a Japanese text in kanji alone
    // passes, as does one in kana alone.
    const bool han = cp >= 0x4E00 && cp <= 0x9FFF;
    if (lang == "ko" && cp >= 0xAC00 && cp <= 0xD7A3) return true;
    if (lang == "ja" && (han || (cp >= 0x3040 && cp <= 0x30FF))) return true;
    if (lang == "tw" && han) return true;
  }
  return false;
}

class ContentTranslationsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LogCapture quiet;
    shipped = TableLoader::LoadFolder(kAssets + "/tables");
    // Returns before Load could be called on a null pointer.
    ASSERT_NE(shipped, nullptr);
    shipped->Load();
  }

  // The shipped tables with the text file changed by `edit`.
  static std::shared_ptr<Tables> WithTexts(const std::function<void(json&)>& edit) {
    // Parsed anew on each call, so one case's edits never reach the next.
    json file = json::parse(ReadText(kAssets + "/tables/Localize.json"));
    edit(file);
    auto tables = std::make_shared<Tables>(*shipped);
    LogCapture quiet;
    auto table = TableLoader::LoadTable("Localize", file.dump());
    EXPECT_NE(table, nullptr);
    // The key is the type of the table object, not of the pointer to it. Load follows once the
    // edited table is in place.
    tables->AddTable(std::type_index(typeid(*table)), table);
    tables->Load();
    return tables;
  }

  // Returns a reference into `file`, so assigning through it edits the document. An unknown key
  // fails the test but still returns something to write to.
  static json& Row(json& file, const std::string& key) {
    for (auto& row : file["rows"])
      if (row["idx"] == key) return row;
    ADD_FAILURE() << "no row " << key;
    // Static, so the reference outlives the call.
    static json none;
    return none;
  }

  // The findings the check reports about texts.
  static std::vector<std::string> TextFindings(const Tables& tables) {
    std::vector<std::string> found;
    for (const auto& f : ContentValidator::Validate(tables, kAssets + "/registries"))
      if (f.table == "Localize") found.push_back(f.Text());
    return found;
  }

  static std::shared_ptr<Tables> shipped;
};

std::shared_ptr<Tables> ContentTranslationsTest::shipped;

TEST_F(ContentTranslationsTest, TheShippedContentHasNoFindingAndNoUntranslatedKey) {
  LogCapture log;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(ContentValidationCommand::Run(kAssets, out), 0) << log.All();
  const auto lines = Lines(out);
  std::fclose(out);
  // Fatal, because the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "content: 0 findings in " + kAssets);
  EXPECT_EQ(lines[1], "content: untranslated keys: ko 0, ja 0, tw 0");
  EXPECT_TRUE(log.Warnings().empty()) << log.All();
  EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Each case lists its findings in full, so an extra finding fails it just as a missing one does.
TEST_F(ContentTranslationsTest, ABrokenTranslationIsReportedByKeyAndLanguage) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    std::vector<std::string> expected;  // every text finding, exactly
  };
  const std::vector<Case> cases = {
      {"a translation that drops a placeholder, one that adds one, and a broken colour tag",
       [](json& f) {
         Row(f, "str_hero_appear")["ja"] = "仲間になった！";
         Row(f, "str_confirm")["ko"] = "확인 {0}";
         Row(f, "str_ready_boss")["tw"] = "<color=#FF0000>首領來襲！";
       },
       {"content: Localize[str_confirm].ko: uses placeholders {0} where the English text uses none",
        "content: Localize[str_hero_appear].ja: uses placeholders none where the English text uses {0}",
        "content: Localize[str_ready_boss].tw: unbalanced or broken colour tag "
        "(<color=#RRGGBB>...</color>)"}},
      {"placeholders in another order and with their own formats are fine",
       [](json& f) {
         // Only the set of indices has to match: {1:N0} and {0} stand for the English {0} and {1},
         // whatever their order or format.
         Row(f, "str_confirmation_gacha_notice")["ja"] = "{1:N0}回で{0}確定";
         Row(f, "str_data_save_confirm")["ko"] = "{0:yyyy.MM.dd}";
       },
       {}},
      {"a placeholder swapped for another of the same count",
       [](json& f) { Row(f, "str_achievement_type_1")["tw"] = "獲得{0}{0}"; },
       {"content: Localize[str_achievement_type_1].tw: uses placeholders {0} where the English text uses "
        "{0}{1}"}},
      {"a lone brace",
       [](json& f) { Row(f, "str_stage")["ja"] = "ステージ{0"; },
       {"content: Localize[str_stage].ja: malformed braces (write a literal brace as {{ or }})"}},
      {"a closing tag without an opening one, and a colour that is no colour",
       [](json& f) {
         Row(f, "str_ready_1")["ko"] = "적을 모두 물리치세요!</color>";
         // The tags are balanced here; the finding comes from G, H and I, which are not
         // hexadecimal digits.
         Row(f, "str_ready_hidden")["ja"] = "<color=#GGHHII>隠し</color>ステージ！";
       },
       {"content: Localize[str_ready_1].ko: unbalanced or broken colour tag (<color=#RRGGBB>...</color>)",
        "content: Localize[str_ready_hidden].ja: unbalanced or broken colour tag "
        "(<color=#RRGGBB>...</color>)"}},
      {"colour tags kept, moved and dropped",
       [](json& f) {
         // Sets the English text too, so the case fixes which tags are expected. Korean keeps the
         // tag and Japanese moves it to another word, both accepted; only Chinese, which drops it,
         // is reported.
         auto& row = Row(f, "str_farm_up");
         row["en"] = "<color=#43A047>Farm</color> upgraded!";
         row["ko"] = "<color=#43A047>농장</color> 강화 완료!";
         row["ja"] = "農場を<color=#43A047>強化</color>しました！";
         row["tw"] = "農場強化完成！";
       },
       {"content: Localize[str_farm_up].tw: has other colour tags than the English text"}},
      {"an empty translation blanks the text",
       [](json& f) { Row(f, "str_exit")["tw"] = ""; },
       {"content: Localize[str_exit].tw: is empty (leave the column out to show the English text)"}},
  };
  for (const auto& c : cases) {
    const auto tables = WithTexts(c.edit);
    auto found = TextFindings(*tables);
    // Sorting makes the comparison independent of the validator's order, so `expected` must be
    // written in sorted order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.expected) << c.what;
  }
}

TEST_F(ContentTranslationsTest, AKeyWithoutATranslationIsAWarningThatDoesNotFailTheCheck) {
  // The process id keeps test processes running side by side out of each other's folder.
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("content-translation-fixture-" + std::to_string(::getpid()));
  // Without an overwrite option fs::copy throws on files that already exist, so leftovers have to
  // go first.
  fs::remove_all(folder);
  fs::copy(kAssets, folder, fs::copy_options::recursive);
  {
    json texts = json::parse(ReadText(folder / "tables/Localize.json"));
    // Erasing the column differs from setting it to "", which is a finding. One key loses Korean
    // and another loses Japanese and Chinese, hence a count of 1 for each language.
    Row(texts, "str_confirm").erase("ko");
    Row(texts, "str_stage").erase("ja");
    Row(texts, "str_stage").erase("tw");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(folder / "tables/Localize.json") << texts.dump();
  }
  LogCapture log;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(ContentValidationCommand::Run(folder.string(), out), 0) << log.All();
  const auto lines = Lines(out);
  std::fclose(out);
  // Removed before the fatal size check, which would otherwise return and leave the folder behind.
  fs::remove_all(folder);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "content: 0 findings in " + folder.string());
  EXPECT_EQ(lines[1], "content: untranslated keys: ko 1, ja 1, tw 1");
  EXPECT_EQ(log.Warnings(),
            (std::vector<std::string>{
                "content: Localize[str_confirm].ko: no Korean text; the English text is shown",
                "content: Localize[str_stage].ja: no Japanese text; the English text is shown",
                "content: Localize[str_stage].tw: no traditional Chinese text; the English text is shown"}));
  EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Unreadable input must be summarised as unknown, not as zero untranslated keys.
TEST(TranslationCoverageTest, AFileThatIsNoTableOfRowsIsNotCounted) {
  for (const char* text : {"", "not json", "[]", "{\"rows\": 3}"}) {
    const auto coverage = TranslationCoverage::FromText(text);
    EXPECT_FALSE(coverage.read()) << text;
    EXPECT_TRUE(coverage.Warnings().empty()) << text;
    EXPECT_EQ(coverage.Summary(), "untranslated keys: unknown (the text file could not be read)") << text;
  }
  // Rows the loader rejects have nothing to translate; an explicit empty text is the check's finding.
  const auto coverage = TranslationCoverage::FromText(
      R"({"rows": [7, {"en": "x"}, {"idx": "a", "en": "A", "ko": "", "ja": "A"}]})");
  ASSERT_TRUE(coverage.read());
  // Indices 0, 1 and 2 are Korean, Japanese and Chinese. Row "a" has an empty Korean text and a
  // Japanese one equal to the English, and both count as present; only the absent Chinese column
  // is listed.
  EXPECT_TRUE(coverage.Untranslated(0).empty());
  EXPECT_TRUE(coverage.Untranslated(1).empty());
  EXPECT_EQ(coverage.Untranslated(2), std::vector<std::string>{"a"});
}

TEST(ContentTexts, EveryTranslationIsWrittenInItsLanguage) {
  // Texts that read the same in every language: badges and bare numbers.
  const std::set<std::string> shared = {"str_max", "str_limit", "str_lv1", "str_lv2", "str_achievement_max"};
  // Words these languages' games leave in Latin letters.
  const std::set<std::pair<std::string, std::string>> latin = {{"ja", "str_confirm"},
                                                               {"ja", "str_battle_lose_btn"},
                                                               {"ja", "str_hp"},
                                                               {"ja", "str_cost_sale_rate_2"},
                                                               {"tw", "str_cost_sale_rate_2"}};
  for (const auto& row : content_test::Rows("Localize")) {
    const auto key = row.value("idx", "");
    if (shared.count(key)) continue;
    for (const char* lang : {"ko", "ja", "tw"}) {
      // Exempts one language only: str_confirm may stay in Latin letters in Japanese, but is still
      // checked in Korean and Chinese.
      if (latin.count({lang, key})) continue;
      // One character of the script is enough, so Latin words and placeholders may stand beside
      // it. A missing translation reads as "" and fails here.
      EXPECT_TRUE(HoldsScript(lang, row.value(lang, "")))
          << key << " " << lang << ": " << row.value(lang, "");
    }
  }
}

}  // namespace
