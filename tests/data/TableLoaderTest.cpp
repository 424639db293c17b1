/*
 * Exercises TableLoader from single JSON texts up to whole folders of table files. LoadTable turns
 * a text into a table whose rows and key texts lie in parallel lists, and a later Load on the
 * table builds the lookup that GetData uses. LoadFolder does the reading for the full set of
 * tables and returns them in one Tables object. Most tests open a LogCapture before loading and
 * compare both the logged errors and the problem count, since broken content is reported while the
 * rest goes on loading.
 */
#include "data/tables/TableLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>

#include "data/tables/Ability.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Define.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Localize.h"
#include "data/tables/Tables.h"
#include "engine/testing/TempFolder.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;
namespace fs = std::filesystem;

namespace {

// From the source tree's assets folder rather than __FILE__: a compiler cache may make __FILE__ relative
// to the build folder, which is not where the tests run.
const std::string kFixtures =
    (fs::path(YUVANTRA_SOURCE_ASSETS).parent_path() / "tests" / "data" / "fixtures" / "tables").string();

// A copy of the fixture tables in a folder of the test's own, removed afterwards.
class FixtureCopy {
 public:
  // The target folder must not exist yet, as fs::copy then creates it and puts the fixture files
  // straight into it. folder_ is declared before path_, so the temporary folder is there when this
  // path is built from it.
  explicit FixtureCopy(const std::string& name) : path_(folder_.path() / name) { fs::copy(kFixtures, path_); }
  std::string path() const { return path_.string(); }
  // Opening the stream truncates a fixture file of the same name, and the temporary stream closes
  // at the end of the statement, so the text is on disk before a test calls the loader.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(path_ / file) << text; }

 private:
  engine::testing::TempFolder folder_;
  fs::path path_;
};

// Wraps row texts in a valid BattleStage header, so that a fault in the result can only come from
// the rows. Several rows must be joined with commas by the caller.
std::string StageFile(const std::string& rows) {
  return R"({"table": "BattleStage", "key": ["stage_num", "stage_sub"], "rows": [)" + rows + "]}";
}
// The columns of a BattleStage row apart from the two key columns, which a test puts in front. It
// has no braces, so a test can also append a column after it.
const char* kStageRow =
    R"("chapter_group": 1, "boss": -1, "monster_idx": [1], "appear_value": [2], "clear_reward_type": [1],)"
    R"( "clear_reward_idx": [1], "clear_reward_value": [900])";

}  // namespace

TEST(TableLoaderTest, ReadsRowsKeysAndEveryColumnType) {
  LogCapture log;
  const char* text = R"({"table": "HeroBasic", "key": ["idx"], "rows": [
    {"idx": 10101, "grade": 1, "ability_idx": -1, "ability_sp": 3, "name": "str_hero_name_10101",
     "dialog": ["str_a", "str_b"], "scale": 1000, "atk": 12, "hp": 340, "speed": 900, "atk_range": 1200,
     "property_type": 1, "atk_speed": 1000, "sp": 55, "icon": "i", "face_icon": "f", "shop_icon": "s",
     "prefab": "Unit/Hero_10101", "attack_motion": "Unit_Attack_Sword", "effect_prefab": "",
     "effect_motion": "",
     "effect_projectile": "Fx_{0}", "effect_projectile_motion": "", "hero_skill_idx": [1, 2, 3],
     "hero_info_atk_speed": 1000},
    {"idx": 10102, "grade": 2, "ability_idx": 4, "name": "n", "dialog": [], "scale": 1, "atk": 1, "hp": 1,
     "speed": 1, "atk_range": 1, "property_type": 2, "atk_speed": 1, "sp": 1, "icon": "", "face_icon": "",
     "shop_icon": "", "prefab": "", "attack_motion": "", "effect_prefab": "", "effect_motion": "",
     "effect_projectile": "", "effect_projectile_motion": "", "hero_skill_idx": [],
     "hero_info_atk_speed": 1}]})";
  // Starts at -1, so a loader that never wrote the count would fail the check for 0.
  int problems = -1;
  auto table = std::dynamic_pointer_cast<HeroBasic>(TableLoader::LoadTable("HeroBasic", text, &problems));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(problems, 0) << log.All();
  EXPECT_EQ(log.Errors(), 0) << log.All();
  // Keys stay as text in the order of the rows; a table with a single key column leaves the second
  // list empty.
  EXPECT_EQ(table->FirstKey(), (std::vector<std::string>{"10101", "10102"}));
  EXPECT_TRUE(table->SecondKey().empty());
  // The row lists are filled by now, but lookups by number need this call, which parses the key
  // texts.
  table->Load();
  auto hero = table->GetData(10101);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->ability_idx(), -1);
  EXPECT_EQ(hero->dialog(), (std::vector<std::string>{"str_a", "str_b"}));
  EXPECT_EQ(hero->hero_skill_idx(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(hero->effect_projectile(), "Fx_{0}");
  EXPECT_EQ(hero->ability_sp(), 3);
  EXPECT_EQ(table->GetData(10102)->ability_sp(), 0) << "a column the game never reads may be left out";
}

// Both rows share stage_num 3 and differ only in stage_sub, so the lookup of {3, 1} must use both
// halves to reach the second row.
TEST(TableLoaderTest, PairKeysComeFromTheirTwoColumns) {
  LogCapture log;
  std::string rows = std::string("{\"stage_num\": 3, \"stage_sub\": -1, ") + kStageRow +
                     "}, {\"stage_num\": 3, " + "\"stage_sub\": 1, " + kStageRow + "}";
  auto table = std::dynamic_pointer_cast<BattleStage>(TableLoader::LoadTable("BattleStage", StageFile(rows)));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->FirstKey(), (std::vector<std::string>{"3", "3"}));
  EXPECT_EQ(table->SecondKey(), (std::vector<std::string>{"-1", "1"}));
  table->Load();
  EXPECT_EQ(table->GetData({3, 1}), table->DataList()[1]);
  EXPECT_EQ(log.Errors(), 0) << log.All();
}

// A float column takes a whole number too: the 3 in the second row reads as 3.0 without an error.
TEST(TableLoaderTest, FloatColumn) {
  LogCapture log;
  const char* text = R"({"table": "Ability", "key": ["idx"], "rows": [
    {"idx": 1, "ability_type": 2, "name": "", "desc": "", "icon": "", "attack_type": 1, "range": 1.5,
     "target_value": 1, "target_type": [2], "value_1": 1, "value_2": 0, "immune": 0, "attack_value": 1},
    {"idx": 2, "ability_type": 2, "name": "", "desc": "", "icon": "", "attack_type": 1, "range": 3,
     "target_value": 1, "target_type": [2], "value_1": 1, "value_2": 0, "immune": 0, "attack_value": 1}]})";
  auto table = std::dynamic_pointer_cast<Ability>(TableLoader::LoadTable("Ability", text));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(log.Errors(), 0) << log.All();
  EXPECT_FLOAT_EQ(table->DataList()[0]->range(), 1.5f);
  EXPECT_FLOAT_EQ(table->DataList()[1]->range(), 3.0f);
}

// The fallback depends on whether the column is present, not on whether its text is empty. In
// str_stage the empty ja is kept, while the absent tw takes the English text, and neither is
// logged as a problem.
TEST(TableLoaderTest, LocalizeLanguagesFallBackToEnglishWhenLeftOut) {
  LogCapture log;
  const char* text = R"({"table": "Localize", "key": ["idx"], "rows": [
    {"idx": "str_confirm", "en": "OK"},
    {"idx": "str_stage", "en": "Stage {0}", "ko": "K {0}", "ja": ""}]})";
  auto table = std::dynamic_pointer_cast<Localize>(TableLoader::LoadTable("Localize", text));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(log.Errors(), 0) << log.All();
  table->Load();
  auto ok = table->GetData("str_confirm");
  EXPECT_EQ(ok->ko(), "OK");
  EXPECT_EQ(ok->ja(), "OK");
  EXPECT_EQ(ok->tw(), "OK");
  auto stage = table->GetData("str_stage");
  EXPECT_EQ(stage->ko(), "K {0}");
  EXPECT_EQ(stage->ja(), "") << "a text written empty stays empty";
  EXPECT_EQ(stage->tw(), "Stage {0}");
}

// Each broken row or file is reported with the table, the row's key and the column, and the
// rest still loads.
TEST(TableLoaderTest, ProblemsAreReportedByTableRowAndColumn) {
  struct Case {
    std::string name;
    std::string rows;          // rows after a good first row (3, -1)
    std::string fileText;      // whole file instead, when set
    std::string message;       // expected in the one error
    size_t rowsLoaded;
  };
  // The extra text goes behind the shared columns. When it names one of them again, as with boss,
  // the row holds that column twice and the later value is the one the loader judges, which is how
  // the cases plant a bad value.
  auto row = [](const std::string& key, const std::string& extra) {
    return "{" + key + ", " + kStageRow + extra + "}";
  };
  const std::string good = row("\"stage_num\": 3, \"stage_sub\": -1", "");
  // The row counts show how far a fault reaches. A bad or unknown ordinary column leaves its row
  // in place, so 2 rows load; an unusable key drops the row, so only the good one stays. A wrong
  // table name or key list is reported but the rows are still read, whereas a file without usable
  // rows gives 0. Messages name a row by its key once that can be read, here (4,-1), and otherwise
  // by its index from 0, here row 1.
  const Case cases[] = {
      {"unknown column", row("\"stage_num\": 4, \"stage_sub\": -1", ", \"chapter_gruop\": 1"), "",
       "BattleStage[(4,-1)].chapter_gruop: not a column of BattleStage", 2},
      {"missing column",
       "{\"stage_num\": 4, \"stage_sub\": -1, \"boss\": 1, \"monster_idx\": [], \"appear_value\": [], "
       "\"clear_reward_type\": [], \"clear_reward_idx\": [], \"clear_reward_value\": []}",
       "", "BattleStage[(4,-1)].chapter_group: missing", 2},
      {"fraction in an int", row("\"stage_num\": 4, \"stage_sub\": -1", ", \"boss\": 1.5"), "",
       "BattleStage[(4,-1)].boss: expected an integer", 2},
      {"int beyond 32 bits", row("\"stage_num\": 4, \"stage_sub\": -1", ", \"boss\": 2147483648"), "",
       "BattleStage[(4,-1)].boss: integer 2147483648 does not fit in 32 bits", 2},
      {"bad list entry", row("\"stage_num\": 4, \"stage_sub\": -1", ", \"monster_idx\": [1, \"2\"]"), "",
       "BattleStage[(4,-1)].monster_idx[1]: expected an integer", 2},
      {"list that is no list", row("\"stage_num\": 4, \"stage_sub\": -1", ", \"appear_value\": 2"), "",
       "BattleStage[(4,-1)].appear_value: expected an array of integers", 2},
      {"key column missing", row("\"stage_num\": 4", ""), "",
       "BattleStage[row 1].stage_sub: key column missing", 1},
      {"key that is no integer", row("\"stage_num\": \"4\", \"stage_sub\": -1", ""), "",
       "BattleStage[row 1].stage_num: key: expected an integer", 1},
      {"row that is no object", "[1, 2]", "", "BattleStage[row 1]: a row must be a JSON object", 1},
      {"wrong table name", "",
       R"({"table": "BattleStages", "key": ["stage_num", "stage_sub"], "rows": [)" + good + "]}",
       "BattleStage: \"table\" must be \"BattleStage\"", 1},
      {"wrong key columns", "", R"({"table": "BattleStage", "key": ["stage_num"], "rows": [)" + good + "]}",
       "BattleStage: \"key\" must be [\"stage_num\",\"stage_sub\"]", 1},
      {"rows missing", "", R"({"table": "BattleStage", "key": ["stage_num", "stage_sub"]})",
       "BattleStage: \"rows\" must be an array", 0},
      {"not JSON", "", R"({"table": "BattleStage", "rows": [)", "BattleStage: not valid JSON", 0},
      {"not an object", "", "[]", "BattleStage: the file must hold a JSON object", 0},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Cases without a file text of their own put their row second, behind the good one, so its
    // index is 1.
    std::string text = c.fileText.empty() ? StageFile(good + "," + c.rows) : c.fileText;
    int problems = -1;
    auto table =
        std::dynamic_pointer_cast<BattleStage>(TableLoader::LoadTable("BattleStage", text, &problems));
    // Even a file that is not JSON gives an empty table and not a null pointer.
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(log.Errors(), 1) << c.name << "\n" << log.All();
    EXPECT_EQ(problems, 1) << c.name;
    EXPECT_EQ(log.CountContaining("content: " + c.message), 1) << c.name << "\n" << log.All();
    EXPECT_EQ(table->DataList().size(), c.rowsLoaded) << c.name;
    // Rows and keys are matched by position, so a dropped row must leave all three lists equally
    // long; otherwise later rows would be found under the wrong key.
    EXPECT_EQ(table->FirstKey().size(), c.rowsLoaded) << c.name;
    EXPECT_EQ(table->SecondKey().size(), c.rowsLoaded) << c.name;
  }
}

// These columns hold numbers as JSON strings, so values such as 125000000000 that exceed 32 bits
// fit. Only one spelling of a number is accepted: no plus sign, leading zero, space, exponent or
// minus zero. The bare number 5 is refused as well, because it is not a string.
TEST(TableLoaderTest, BigColumnsTakeOnlyPlainDecimalText) {
  struct Case {
    std::string json;
    bool ok;
  };
  const Case cases[] = {
      {"\"0\"", true},    {"\"-1\"", true},   {"\"125000000000\"", true},
      {"\"+5\"", false},  {"\"007\"", false}, {"\" 5\"", false},
      {"\"-0\"", false},  {"\"\"", false},    {"\"-\"", false},
      {"\"1e3\"", false}, {"5", false},       {"null", false},
      {"\"12a\"", false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    std::string text =
        R"({"table": "BarracksUpgrade", "key": ["level"], "rows": [{"level": 1, "atk_incre": 0,)"
        R"( "hp_incre": 0, "cost": )" +
        c.json + "}]}";
    auto table = TableLoader::LoadTable("BarracksUpgrade", text);
    EXPECT_EQ(log.Errors(), c.ok ? 0 : 1) << c.json << "\n" << log.All();
    // The level column is fine in these cases, so the message can name the row by its key 1 and
    // point at the cost column.
    if (!c.ok) {
      EXPECT_EQ(log.CountContaining("BarracksUpgrade[1].cost:"), 1) << log.All();
    }
  }
}

// A name outside the registry gives a null pointer, unlike a known name with broken text, which
// still gives an empty table. Callers have to tell the two apart.
TEST(TableLoaderTest, UnknownTableNameGivesNone) {
  LogCapture log;
  EXPECT_EQ(TableLoader::LoadTable("BattleStages", "{}"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

// Adding or removing a table means changing the count here. The set catches a name entered twice,
// which the count alone would let through.
TEST(TableLoaderTest, TheSixtyNineTablesInRegistryOrder) {
  auto names = TableLoader::TableNames();
  ASSERT_EQ(names.size(), 69u);
  EXPECT_EQ(names.front(), "BarracksBasic");
  EXPECT_EQ(names.back(), "SampleTable");
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), 69u);
}

TEST(TableLoaderTest, FixtureFolderLoadsCleanly) {
  LogCapture log;
  int problems = -1;
  auto tables = TableLoader::LoadFolder(kFixtures, &problems);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(problems, 0) << log.All();
  EXPECT_EQ(log.Errors(), 0) << log.All();
  EXPECT_EQ(tables->tableList.size(), 69u);
  // Building the lookups can log errors of its own, such as for repeated pair keys, so the log is
  // checked once after reading and again after this call.
  tables->Load();
  EXPECT_EQ(log.Errors(), 0) << log.All();
  ASSERT_NE(tables->GetTable<Define>(), nullptr);
  EXPECT_EQ(tables->GetTable<Define>()->GetData("barracks_production_cost_divide")->value(), 100);
  ASSERT_NE(tables->GetTable<BarracksUnit>()->GetData(1101), nullptr);
  EXPECT_TRUE(tables->GetTable<BarracksUnit>()->GetData(1101)->open_cost() == -1);
}

// One file is deleted and one is cut off in the middle of its JSON, giving two problems. Both
// tables still take their place in the result with no rows, so GetTable returns a table for them
// and code that looks them up need not expect null.
TEST(TableLoaderTest, MissingOrBrokenFileIsNamedAndTheOthersStillLoad) {
  FixtureCopy folder("missing");
  fs::remove(fs::path(folder.path()) / "HeroBasic.json");
  folder.Write("Era.json", "{\"table\": \"Era\", \"rows\": [");
  LogCapture log;
  int problems = -1;
  auto tables = TableLoader::LoadFolder(folder.path(), &problems);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(problems, 2) << log.All();
  // A failure of the whole file is logged with the table name and the full path, where a fault in
  // a row gives the row and column.
  EXPECT_EQ(log.CountContaining("content: HeroBasic: " + folder.path() + "/HeroBasic.json: cannot be read"),
            1)
      << log.All();
  EXPECT_EQ(log.CountContaining("content: Era: " + folder.path() + "/Era.json: not valid JSON"), 1)
      << log.All();
  tables->Load();
  ASSERT_NE(tables->GetTable<HeroBasic>(), nullptr);
  EXPECT_TRUE(tables->GetTable<HeroBasic>()->DataList().empty());
  EXPECT_TRUE(tables->GetTable<Era>()->DataList().empty());
  EXPECT_FALSE(tables->GetTable<BarracksUnit>()->DataList().empty());
}

TEST(TableLoaderTest, TheFilesOfAFolderAreLoggedAndListedInTableOrder) {
  const auto names = TableLoader::TableNames();
  ASSERT_GE(names.size(), 3u);
  // Broken files at the start, the middle and the end of the list: however the reading is shared out,
  // the log and the list read as if the files had been read one by one.
  const std::vector<std::string> broken = {names.front(), names[names.size() / 2], names.back()};
  FixtureCopy folder("order");
  for (const auto& name : broken) folder.Write(name + ".json", "{");
  // Repeated because reading that is shared between threads may finish in a different order from
  // run to run; one lucky run would prove little.
  for (int run = 0; run < 5; ++run) {
    LogCapture log;
    int problems = -1;
    auto tables = TableLoader::LoadFolder(folder.path(), &problems);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(problems, 3);
    const auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), broken.size()) << log.All();
    // rfind with position 0 tests whether the message starts with the text. Entry i must name
    // broken file i, so the errors follow registry order.
    for (size_t i = 0; i < broken.size(); ++i)
      EXPECT_EQ(errors[i].rfind("content: " + broken[i] + ": ", 0), 0u) << errors[i];
    ASSERT_EQ(tables->tableList.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(tables->tableList[i]->TableName(), names[i]);
  }
}

// Cuts Define.json down to a single row. The untouched fixtures load without problems, so all 70
// problems come from this one table.
TEST(TableLoaderTest, MissingDefineRowsAreReportedAtLoad) {
  FixtureCopy folder("define");
  folder.Write("Define.json",
               R"({"table": "Define", "key": ["idx"], "rows": [{"idx": "dialog_time", "value": 15}]})");
  LogCapture log;
  int problems = -1;
  auto tables = TableLoader::LoadFolder(folder.path(), &problems);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(problems, 70);
  // Checked before Load, as the absent rows are already reported while the folder is read.
  EXPECT_EQ(log.CountContaining("content: Define[flying_time]: required key has no row"), 1) << log.All();
  tables->Load();
  // After Load an absent required key still finds a row, with value 0, so callers that use the
  // result of GetData directly do not meet a null pointer. Rows that were given keep their value,
  // here 15.
  EXPECT_EQ(tables->GetTable<Define>()->GetData("flying_time")->value(), 0);
  EXPECT_EQ(tables->GetTable<Define>()->GetData("dialog_time")->value(), 15);
}

// A folder that is not there gives one error and a null pointer, not one error for each of the 69
// tables and a set of empty ones.
TEST(TableLoaderTest, FolderThatCannotBeReadGivesNone) {
  LogCapture log;
  EXPECT_EQ(TableLoader::LoadFolder(kFixtures + "/no_such_folder"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

// With 100000 brackets inside each other, code that makes one call per level could run out of
// stack. The file must be turned down as a whole, with one message that names the file and not a
// row, wherever in it the nesting sits.
TEST(TableLoaderTest, ADeeplyNestedFileIsOneErrorAndTheTableLoadsEmpty) {
  constexpr int kDepth = 100000;
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"in a cell", StageFile("{\"stage_num\": 4, \"stage_sub\": -1, " + std::string(kStageRow) +
                              ", \"boss\": " + deep + "}")},
      {"in the key", R"({"table": "BattleStage", "key": )" + deep + R"(, "rows": []})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps BattleStage.json the only broken file, so the count of 1
    // belongs to it.
    FixtureCopy folder("deep");
    folder.Write("BattleStage.json", c.text);
    LogCapture log;
    int problems = -1;
    auto tables = TableLoader::LoadFolder(folder.path(), &problems);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(problems, 1) << log.All();
    const std::string line = "content: BattleStage: " + folder.path() + "/BattleStage.json: nested deeper";
    EXPECT_EQ(log.CountContaining(line), 1)
        << log.All();
    tables->Load();
    EXPECT_TRUE(tables->GetTable<BattleStage>()->DataList().empty());
  }
}

// Shallow nesting is an ordinary column fault, reported with row and column. The outermost array
// holds one element, hence "1 entries", and the second check makes sure the cell's content stays
// out of the log, where a large one would swamp the message.
TEST(TableLoaderTest, ANestedCellIsNamedByItsKindNotWrittenOut) {
  FixtureCopy folder("nested");
  folder.Write("BattleStage.json",
               StageFile("{\"stage_num\": 4, \"stage_sub\": -1, " + std::string(kStageRow) +
                         ", \"boss\": [[[[[1, 2, 3]]]]]}"));
  LogCapture log;
  auto tables = TableLoader::LoadFolder(folder.path());
  const std::string line = "BattleStage[(4,-1)].boss: expected an integer, found an array [1 entries]";
  EXPECT_EQ(log.CountContaining(line), 1)
      << log.All();
  EXPECT_EQ(log.CountContaining("[[[[[1"), 0) << log.All();
}
