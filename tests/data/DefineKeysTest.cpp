/*
 * Checks the list of keys a Define table must hold and the check that adds a row for each one it
 * lacks. DefineWith builds a loaded table from a key list with the value 7 in each row, so a 7
 * read back comes from the test's own row and a 0 from a row that CheckRequired added. Tests that
 * capture the log start the capture before building the table, so messages from loading count too.
 */
#include "data/tables/DefineKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "data/tables/Define.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {
// The key text at a position belongs to the row at the same position, and both lists must be set
// before Load builds the lookup from them.
std::shared_ptr<Define> DefineWith(const std::vector<std::string_view>& keys) {
  auto define = std::make_shared<Define>();
  std::vector<std::shared_ptr<DefineData>> rows;
  std::vector<std::string> texts;
  for (auto key : keys) {
    auto row = std::make_shared<DefineData>();
    row->idx(std::string(key));
    row->value(7);
    rows.push_back(row);
    texts.emplace_back(key);
  }
  define->DataList(rows);
  define->FirstKey(texts);
  define->Load();
  return define;
}
}  // namespace

TEST(DefineKeysTest, SeventyOneRequiredAndTwoOptionalKeys) {
  EXPECT_EQ(DefineKeys::Required().size(), 71u);
  EXPECT_EQ(DefineKeys::Optional(),
            (std::vector<std::string_view>{"tutorial_mask", "event_gacha_tutorial_machine_time"}));
  // The set drops duplicates, so 71 entries here together with the size of 71 above prove that no
  // key repeats.
  std::set<std::string_view> all(DefineKeys::Required().begin(), DefineKeys::Required().end());
  EXPECT_EQ(all.size(), 71u) << "a required key is listed twice";
  for (auto key : DefineKeys::Optional()) EXPECT_FALSE(all.count(key)) << key;
  // The misspelt keys are the ones the game reads.
  for (std::string_view key :
       {"subjugation_produce_unit_max_vlaue", "hero_hp_recovery_defult_time", "default_energe",
        "farm_finding_noraml_gem_value", "rabit_cooltime", "adfly_apear_condition"}) {
    EXPECT_TRUE(all.count(key)) << key;
  }
}

TEST(DefineKeysTest, CompleteTableReportsNothing) {
  LogCapture log;
  auto define = DefineWith(DefineKeys::Required());
  EXPECT_EQ(DefineKeys::CheckRequired(*define), 0);
  EXPECT_TRUE(log.entries.empty()) << log.All();
  EXPECT_EQ(define->DataList().size(), 71u);
}

TEST(DefineKeysTest, MissingRequiredKeyIsReportedByNameOnceAndReadsZero) {
  std::vector<std::string_view> keys;
  for (auto key : DefineKeys::Required()) {
    if (key != "booster_max_limit_time" && key != "flying_time") keys.push_back(key);
  }
  LogCapture log;
  auto define = DefineWith(keys);
  EXPECT_EQ(DefineKeys::CheckRequired(*define), 2);
  EXPECT_EQ(log.Errors(), 2) << log.All();
  EXPECT_EQ(log.CountContaining("Define[booster_max_limit_time]"), 1) << log.All();
  EXPECT_EQ(log.CountContaining("Define[flying_time]"), 1) << log.All();
  // This is an ASSERT because the next line dereferences the row.
  ASSERT_NE(define->GetData("booster_max_limit_time"), nullptr);
  EXPECT_EQ(define->GetData("booster_max_limit_time")->value(), 0);
  EXPECT_EQ(define->GetData("flying_time")->value(), 0);
  // This key had its own row, so the check must leave its 7 alone.
  EXPECT_EQ(define->GetData("dialog_time")->value(), 7);
  // The rows now exist: a second check has nothing to say.
  EXPECT_EQ(DefineKeys::CheckRequired(*define), 0);
  // These are still the two errors of the first check.
  EXPECT_EQ(log.Errors(), 2);
}

TEST(DefineKeysTest, MissingOptionalKeysStayMissing) {
  LogCapture log;
  auto define = DefineWith(DefineKeys::Required());
  DefineKeys::CheckRequired(*define);
  // A null row shows that the check neither adds nor reports optional keys.
  EXPECT_EQ(define->GetData("tutorial_mask"), nullptr);
  EXPECT_EQ(define->GetData("event_gacha_tutorial_machine_time"), nullptr);
  EXPECT_TRUE(log.entries.empty()) << log.All();
}

TEST(DefineKeysTest, EmptyTableReportsEveryRequiredKey) {
  LogCapture log;
  Define define;
  EXPECT_EQ(DefineKeys::CheckRequired(define), 71);
  EXPECT_EQ(log.Errors(), 71);
  // The dereference relies on the check above having added every row.
  for (auto key : DefineKeys::Required()) EXPECT_EQ(define.GetData(std::string(key))->value(), 0) << key;
}
