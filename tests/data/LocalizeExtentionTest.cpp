/*
 * Checks how a text key becomes a displayed string: the key picks the row, the language picks the
 * column, and GetFormat then fills the placeholders. The fixture's language member feeds the
 * lookups through SetLanguageSource, so a test switches language by assigning to it. The last test
 * needs no table and covers the step from a device's language code to a language number.
 */
#include <gtest/gtest.h>

#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "tests/data/LogCapture.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

std::shared_ptr<LocalizeData> Text(std::string key, std::string en, std::string ko, std::string ja,
                                   std::string tw) {
  auto row = std::make_shared<LocalizeData>();
  row->idx(std::move(key));
  row->en(std::move(en));
  row->ko(std::move(ko));
  row->ja(std::move(ja));
  row->tw(std::move(tw));
  return row;
}

class LocalizeExtentionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTable(table,
              {Text("str_hello", "Hello", "Annyeong", "Konnichiwa", "Nihao"),
               Text("str_stage", "Stage {0:00}", "Stage-ko {0:00}", "Stage-ja {0:00}", "Stage-tw {0:00}"),
               Text("str_two", "{0} and {1}", "{0} and {1}", "{0} and {1}", "{0} and {1}"),
               Text("str_untranslated", "Shop", "", "", "")},
              [](const LocalizeData& r) { return r.idx(); });
    // The source captures this fixture and reads the member at call time, so it has to be removed
    // in TearDown before the fixture is gone.
    LocalizeExtention::SetLanguageSource([this] { return language; });
  }
  void TearDown() override { LocalizeExtention::SetLanguageSource(nullptr); }

  Localize table;
  int32_t language = LocalizeExtention::LanguageEn;
};

}  // namespace

TEST_F(LocalizeExtentionTest, EachLanguageReadsItsColumnAndTheRestReadEnglish) {
  struct Case {
    int32_t language;
    const char* expected;
  };
  // Number 4 is what NativeLanguage gives for "ch", yet the lookup reads English for it, as it
  // does for unknown numbers such as -1 and 99.
  for (const Case& c : {Case{0, "Hello"}, Case{1, "Annyeong"}, Case{2, "Konnichiwa"}, Case{3, "Nihao"},
                        Case{4, "Hello"}, Case{5, "Hello"}, Case{-1, "Hello"}, Case{99, "Hello"}}) {
    language = c.language;
    EXPECT_EQ(LocalizeExtention::GetString(table, "str_hello"), c.expected) << "language " << c.language;
    EXPECT_EQ(LocalizeExtention::GetString(table, "str_hello", c.language), c.expected)
        << "language " << c.language;
  }
}

TEST_F(LocalizeExtentionTest, TheLanguageIsReadAtEveryLookup) {
  language = LocalizeExtention::LanguageJa;
  EXPECT_EQ(LocalizeExtention::GetString(table, "str_hello"), "Konnichiwa");
  language = LocalizeExtention::LanguageTw;
  // The format 00 pads to two digits, so 3 becomes 03.
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_stage", 3), "Stage-tw 03");
}

TEST_F(LocalizeExtentionTest, WithoutTheDataBoundTheLanguageIsKorean) {
  // The member still says English, so the Korean answer can only come from the fallback for a
  // missing source.
  LocalizeExtention::SetLanguageSource(nullptr);
  EXPECT_EQ(LocalizeExtention::CurrentLanguage(), LocalizeExtention::LanguageKo);
  EXPECT_EQ(LocalizeExtention::GetString(table, "str_hello"), "Annyeong");
}

TEST_F(LocalizeExtentionTest, AnEmptyCellStaysEmpty) {
  language = LocalizeExtention::LanguageKo;
  // The row has the English text "Shop", but an empty cell does not fall back to it.
  EXPECT_EQ(LocalizeExtention::GetString(table, "str_untranslated"), "");
}

TEST_F(LocalizeExtentionTest, AMissingKeyShowsItselfWithoutALogLine) {
  LogCapture log;
  EXPECT_EQ(LocalizeExtention::GetString(table, "str_nowhere"), "empty!!str_nowhere");
  // Keys are case-sensitive: str_hello exists, STR_HELLO does not.
  EXPECT_EQ(LocalizeExtention::GetString(table, "STR_HELLO"), "empty!!STR_HELLO");
  // The missing-key text is the format: a key with a placeholder gets it filled.
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_gone_{0}", 7), "empty!!str_gone_7");
  EXPECT_TRUE(log.entries.empty()) << log.All();
}

TEST_F(LocalizeExtentionTest, FormatsFillPlaceholdersWithTheirNumberFormats) {
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_stage", 5), "Stage 05");
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_two", std::string("gold"), 12), "gold and 12");
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_hello"), "Hello");
}

TEST_F(LocalizeExtentionTest, ATextAskingForMoreArgumentsComesBackUnformattedWithAWarning) {
  LogCapture log;
  // The text needs two arguments and gets one. It comes back whole, with not even {0} filled in.
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_two", 1), "{0} and {1}");
  EXPECT_EQ(LocalizeExtention::GetFormat(table, "str_stage"), "Stage {0:00}");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << log.All();
  EXPECT_EQ(log.Errors(), 0);
}

TEST(LocalizeLanguageTest, DeviceCodeGivesTheLanguageOnlyWhenItIsExactlyItsName) {
  struct Case {
    const char* code;
    int32_t expected;
  };
  // Other case, a region suffix, a trailing space and an empty code all miss the exact match and
  // give 0.
  for (const Case& c : {Case{"en", 0}, Case{"ko", 1}, Case{"ja", 2}, Case{"tw", 3}, Case{"ch", 4},
                        Case{"fr", 0}, Case{"JA", 0}, Case{"ja-JP", 0}, Case{"ja ", 0}, Case{"", 0}}) {
    EXPECT_EQ(LocalizeExtention::NativeLanguage(c.code), c.expected) << '"' << c.code << '"';
  }
  // Starting from 3 shows that a failed parse leaves the output untouched.
  int32_t value = 3;
  EXPECT_FALSE(LocalizeExtention::TryParseLanguage("Ko", value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(LocalizeExtention::TryParseLanguage("ko", value));
  EXPECT_EQ(value, 1);
}
