// The content check: the shipped content passes it, and each kind of broken content is reported by
// table, key and column without stopping the check.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "data/tables/Define.h"
#include "data/tables/DefineOverwrite.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidationCommand.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/ValidationContext.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;
using nlohmann::json;

namespace {

const std::string kAssets = YUVANTRA_SOURCE_ASSETS;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which json::parse then refuses with an exception.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Texts(const std::vector<ContentFinding>& findings) {
  std::vector<std::string> texts;
  for (const auto& f : findings) texts.push_back(f.Text());
  return texts;
}

// Used for failure messages and for searching a long list of findings as one text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The shipped tables, loaded once; each case swaps in one changed table.
class ContentValidatorTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The tests share the result, so they must leave
  // it unchanged; a case that needs other content goes through WithTable.
  static void SetUpTestSuite() {
    LogCapture quiet;
    shipped = TableLoader::LoadFolder(kAssets + "/tables");
    ASSERT_NE(shipped, nullptr);
    shipped->Load();
  }

  // The shipped content with one table file changed by `edit`.
  static std::shared_ptr<Tables> WithTable(const std::string& name, const std::function<void(json&)>& edit) {
    // Parsed from disk on each call, so the edit of one case does not reach the next.
    json file = json::parse(ReadText(kAssets + "/tables/" + name + ".json"));
    edit(file);
    // The copy takes the changed table in place of its own, and `shipped` keeps the original for
    // later cases.
    auto tables = std::make_shared<Tables>(*shipped);
    auto table = TableLoader::LoadTable(name, file.dump());
    EXPECT_NE(table, nullptr) << name;
    // Tables are filed under their concrete type. typeid on the dereferenced pointer gives that
    // type, not the base type the loader returns, so the new table lands in the slot of the old
    // one.
    tables->AddTable(std::type_index(typeid(*table)), table);
    // Comes after the swap, so that loading sees the changed table.
    tables->Load();
    return tables;
  }

  // Returns a reference into `file`, so an assignment through it changes the document that
  // WithTable writes out and loads. The first matching row wins. Adding or erasing rows would
  // invalidate the reference.
  static json& Row(json& file, const std::function<bool(const json&)>& which) {
    auto& rows = file["rows"];
    auto it = std::find_if(rows.begin(), rows.end(), which);
    EXPECT_NE(it, rows.end());
    return *it;
  }

  // A row without the column counts as 0, so this suits keys other than 0. The column pointer is
  // captured as it is and must outlive the predicate, which the string literals passed here do.
  static std::function<bool(const json&)> Id(const char* column, int value) {
    return [=](const json& row) { return row.value(column, 0) == value; };
  }

  static std::shared_ptr<Tables> shipped;
};

std::shared_ptr<Tables> ContentValidatorTest::shipped;

// A silent log is required as well as an empty list, so an error that is logged without becoming a
// finding also fails the test.
TEST_F(ContentValidatorTest, ShippedContentHasNoFinding) {
  LogCapture log;
  const auto findings = ContentValidator::Validate(*shipped, kAssets + "/registries");
  EXPECT_TRUE(findings.empty()) << Joined(Texts(findings));
  EXPECT_EQ(log.Errors(), 0) << log.All();
}

// The found texts must equal the expected ones exactly and in order, so an edit that sets off a
// further finding fails too. That is why some cases list two: pointing hero 10101 at skill 5
// reports the missing row and also leaves skill 101013 with no hero, and an offline_max_time of 0
// breaks the divisor rule and falls below the minimum of 600.
TEST_F(ContentValidatorTest, EachBrokenFixtureIsReportedByTableKeyAndColumn) {
  struct Case {
    const char* what;
    const char* table;
    std::function<void(json&)> edit;
    std::vector<std::string> expected;  // every finding, exactly
  };
  // Stages are keyed by number and sub together, so the number alone could pick another row. `n`
  // is captured by value because the returned predicate outlives this call.
  auto stage = [](int n) {
    return [n](const json& row) { return row["stage_num"] == n && row["stage_sub"] == -1; };
  };
  // List cases change one list and leave its partner alone: erasing index 2 of three appear_value
  // entries leaves 2 against 3 monsters. The DailyAttendance case reads its counts from the
  // shipped file, adding 1 for the pushed entry, so it holds when that row's length changes.
  const std::vector<Case> cases = {
      {"a stage naming a missing monster",
       "BattleStage",
       [&](json& f) { Row(f, stage(12))["monster_idx"][1] = 99999; },
       {"content: BattleStage[(12,-1)].monster_idx[1]: no BattleMonster row 99999"}},
      {"a subjugation stage naming a missing monster",
       "SubjugationStage",
       [&](json& f) { Row(f, Id("order", 3))["monster_idx"][0] = 4242; },
       {"content: SubjugationStage[3].monster_idx[0]: no BattleMonster row 4242"}},
      {"a reward naming a missing item",
       "Quest",
       [&](json& f) {
         auto& row = Row(f, Id("quest_order", 1));
         // The type decides which table the index is looked up in: 3 leads to Item. Setting both
         // makes the case independent of what the shipped row holds.
         row["reward_type"][0] = 3;
         row["reward_idx"][0] = 777;
       },
       {"content: Quest[1].reward_idx[0]: no Item row 777"}},
      {"a reward naming a missing hero",
       "ShopPackage",
       [&](json& f) {
         auto& row = Row(f, Id("idx", 10001));
         // Type 2 sends index 10999 to HeroBasic, where no such row exists.
         row["reward_type"][1] = 2;
         row["reward_idx"][1] = 10999;
       },
       {"content: ShopPackage[10001].reward_idx[1]: no HeroBasic row 10999"}},
      {"a reward of an unknown kind",
       "BattleChapter",
       [&](json& f) { Row(f, Id("idx", 2))["clear_reward_type"] = 7; },
       {"content: BattleChapter[2].clear_reward_type: reward type 7 is none of 1 (currency), 2 (hero), 3 "
        "(item)"}},
      {"unequal monster lists",
       "BattleStage",
       [&](json& f) { Row(f, stage(3))["appear_value"].erase(2); },
       {"content: BattleStage[(3,-1)].appear_value: has 2 entries but monster_idx has 3"}},
      {"unequal reward lists",
       "DailyAttendance",
       [&](json& f) { f["rows"][0]["reward_value"].push_back(5); },
       {"content: DailyAttendance[1].reward_value: has " +
        std::to_string(
            json::parse(ReadText(kAssets + "/tables/DailyAttendance.json"))["rows"][0]["reward_value"]
                .size() +
            1) +
        " entries but reward_type has " +
        std::to_string(
            json::parse(ReadText(kAssets + "/tables/DailyAttendance.json"))["rows"][0]["reward_type"]
                .size())}},
      {"unequal gacha lists",
       "RandomHero",
       [&](json& f) { Row(f, Id("idx", 1))["rate"] = json::array({100}); },
       {"content: RandomHero[1].rate: has 1 entries but grade has 2"}},
      {"a text missing its placeholder",
       "Localize",
       [&](json& f) {
         // The callers of this text pass one argument, so dropping {0} loses it even though the
         // sentence itself is well formed.
         Row(f, [](const json& r) { return r["idx"] == "str_hero_appear"; })["en"] = "A hero has joined you!";
       },
       {"content: Localize[str_hero_appear].en: uses placeholders none where its callers pass {0}"}},
      {"a text with a placeholder beyond the arguments",
       "Localize",
       [&](json& f) {
         // One argument is passed, index 0, so {1} has nothing to show.
         Row(f, [](const json& r) { return r["idx"] == "str_stage"; })["en"] = "Stage {0} of {1}";
       },
       {"content: Localize[str_stage].en: uses placeholders {0}{1} where its callers pass {0}"}},
      {"a plain text with braces",
       "Localize",
       [&](json& f) { Row(f, [](const json& r) { return r["idx"] == "str_confirm"; })["en"] = "OK {0}"; },
       {"content: Localize[str_confirm].en: is shown as it stands, so it must hold no braces"}},
      {"a text with malformed braces",
       "Localize",
       [&](json& f) { Row(f, [](const json& r) { return r["idx"] == "str_lv2"; })["en"] = "Lv.{0"; },
       {"content: Localize[str_lv2].en: malformed braces (write a literal brace as {{ or }})"}},
      {"a required Define key missing",
       "Define",
       [&](json& f) {
         auto& rows = f["rows"];
         // Removes the whole row rather than its value, as the finding is about a key with no row.
         rows.erase(std::find_if(rows.begin(), rows.end(),
                                 [](const json& r) { return r["idx"] == "hero_gem_value_s"; }));
       },
       {"content: Define[hero_gem_value_s].value: required key has no row"}},
      {"a Define divisor of 0",
       "Define",
       [&](json& f) { Row(f, [](const json& r) { return r["idx"] == "offline_max_time"; })["value"] = 0; },
       {"content: Define[offline_max_time].value: must be above 0 (it divides the offline earnings); it is 0",
        "content: Define[offline_min_time].value: must be below offline_max_time (an empty range); it is "
        "600, 0"}},
      {"a gate naming a missing stage",
       "ContentsOpen",
       [&](json& f) { Row(f, Id("idx", 2))["stage"] = 999; },
       {"content: ContentsOpen[2].stage: no main stage 999"}},
      {"a hero naming a missing skill",
       "HeroBasic",
       [&](json& f) { Row(f, Id("idx", 10101))["hero_skill_idx"][2] = 5; },
       {"content: HeroBasic[10101].hero_skill_idx[2]: no HeroSkill row 5",
        "content: HeroSkill[101013].idx: belongs to 0 heroes, not one"}},
      {"a repeated key",
       "Item",
       [&](json& f) { f["rows"].push_back(f["rows"][0]); },
       {"content: Item[1]: repeated key; only the first row with it is used"}},
  };
  for (const auto& c : cases) {
    // Adds the case's description to a failure message, since the cases share the same assertion
    // lines.
    SCOPED_TRACE(c.what);
    LogCapture log;
    auto tables = WithTable(c.table, c.edit);
    const auto found = Texts(ContentValidator::Validate(*tables, kAssets + "/registries"));
    EXPECT_EQ(found, c.expected) << Joined(found);
  }
}

TEST_F(ContentValidatorTest, MissingRegistriesAreOneFindingEachAndSkipTheirChecks) {
  LogCapture log;
  // Points at a folder that does not exist while the tables stay good, so what is found comes from
  // the registries alone.
  const auto findings = Texts(ContentValidator::Validate(*shipped, ::testing::TempDir() + "/no-such-folder"));
  // Four findings in total and one per registry below mean that no sprite, clip or sound is
  // reported on top of its missing registry.
  ASSERT_EQ(findings.size(), 4u) << Joined(findings);
  for (const char* registry : {"Config", "SoundPlayer", "Animations", "Materials"}) {
    EXPECT_EQ(std::count_if(findings.begin(), findings.end(),
                            [&](const std::string& f) {
                              // The colon after the name marks a finding about the registry
                              // itself.
                              return f.rfind(std::string("content: ") + registry + ": ", 0) == 0;
                            }),
              1)
        << registry;
  }
}

TEST_F(ContentValidatorTest, SpritesAndClipsTheTablesNameMustBeInTheRegistries) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("content-validation-registries-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left.
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(kAssets + "/registries", folder, fs::copy_options::recursive);
  json config = json::parse(ReadText(folder / "Config.json"));
  auto& bodies = config["atlases"]["UnitBodyAtlas"];
  // Takes out one sprite that BarracksUnit row 1101 names, leaving the rest of the atlas in place.
  bodies.erase(std::find_if(bodies.begin(), bodies.end(),
                            [](const json& s) { return s["name"] == "Unit_Body_1101"; }));
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the validator reads it.
  std::ofstream(folder / "Config.json") << config.dump();
  json clips = json::parse(ReadText(folder / "Animations.json"));
  for (auto& clip : clips["AnimationDataList"]) {
    // The clip stays in the registry but loses its events. That tests the rule of exactly one
    // "Attack" event, not the one about missing clips.
    if (clip["animationKey"] == "Unit_Attack_Bow") clip["events"] = json::array();
  }
  std::ofstream(folder / "Animations.json") << clips.dump();

  LogCapture log;
  const auto found = Texts(ContentValidator::Validate(*shipped, folder.string()));
  // Searches instead of comparing the full list, since other rows may use the same sprite or clip
  // and be reported as well.
  EXPECT_NE(std::find(found.begin(), found.end(),
                      "content: BarracksUnit[1101].unit_icon: no sprite Unit_Body_1101 in UnitBodyAtlas"),
            found.end())
      << Joined(found);
  EXPECT_NE(std::find(found.begin(), found.end(),
                      "content: BarracksUnit[2101].attack_motion: the clip Unit_Attack_Bow must carry "
                      "exactly one \"Attack\" event"),
            found.end())
      << Joined(found);
  // Reached even when a check above fails, because EXPECT, unlike ASSERT, does not leave the test.
  fs::remove_all(folder);
}

TEST_F(ContentValidatorTest, EmptyTablesAreReportedWithoutCrashing) {
  LogCapture log;
  // No table is added at all, so the validator has to cope with lookups into tables that are not
  // there.
  Tables empty;
  empty.Load();
  const auto findings = ContentValidator::Validate(empty, kAssets + "/registries");
  // Every id the game relies on is missing; the check names them and carries on.
  const auto texts = Joined(Texts(findings));
  // Two samples, one stage and one text, stand for the long list of missing ids; the others are
  // not pinned down.
  EXPECT_NE(texts.find("content: BattleStage[(10001,-1)]: the tutorial stage is missing"), std::string::npos)
      << texts;
  EXPECT_NE(texts.find("content: Localize[str_confirm].en: missing; the game asks for this text"),
            std::string::npos);
}

// The indexes come back sorted and without repeats: "{1} of {0}, again {1}" gives {0, 1}. What
// follows a comma or colon inside the braces is ignored, even when it holds another colon as in a
// time format. Doubled braces are literal, so "{{0}}" uses no index.
TEST(ContentPlaceholdersTest, ReadsIndexesAndRejectsMalformedBraces) {
  struct Case {
    const char* text;
    bool wellFormed;
    std::vector<int> used;
  } cases[] = {
      {"plain", true, {}},
      {"Lv.{0}", true, {0}},
      {"{1} of {0}, again {1}", true, {0, 1}},
      {"{0:N0} at {1:yyyy-MM-dd HH:mm}", true, {0, 1}},
      {"{0,5}", true, {0}},
      {"literal {{0}} braces", true, {}},
      {"<color=#736B59>{0}</color>", true, {0}},
      {"Lv.{0", false, {}},
      {"a } alone", false, {}},
      {"{name}", false, {}},
      {"{}", false, {}},
      {"{0{1}}", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> used;
    EXPECT_EQ(validation::Placeholders(c.text, used), c.wellFormed) << c.text;
    // For a malformed text just the return value counts; what is left in `used` is not compared.
    if (c.wellFormed) {
      EXPECT_EQ(used, c.used) << c.text;
    }
  }
}

TEST(ContentDefineTest, RemoteValuesThatBreakARuleKeepTheTableValue) {
  LogCapture log;
  json file = json::parse(ReadText(kAssets + "/tables/Define.json"));
  // The cast gives null both when loading failed and when the table is of another type, so the one
  // assertion below covers both.
  auto loaded = std::dynamic_pointer_cast<Define>(TableLoader::LoadTable("Define", file.dump()));
  ASSERT_NE(loaded, nullptr);
  loaded->Load();
  // Must be taken before Apply overwrites the table, because RestoreBrokenDefines puts the broken
  // values back from it.
  const auto before = DefineOverwrite::Defaults(*loaded);

  RemoteDefineValues remote;
  remote.fetched = true;
  remote.values = {{"barracks_production_cost_divide", 0},  // a divisor
                   {"rabit_gem_min_value", 50},             // above the maximum 11
                   {"default_gold", 900}};                  // fine
  DefineOverwrite::Apply(*loaded, remote);
  // The result counts the values put back: the 0 that would divide and the 50 above its maximum
  // make 2. The third passes its rules and stays.
  EXPECT_EQ(ContentValidator::RestoreBrokenDefines(*loaded, before), 2);
  // The two broken keys return to the table's 100 and 5, while default_gold keeps the remote 900.
  // One bad value does not discard the whole remote set.
  EXPECT_EQ(loaded->GetData("barracks_production_cost_divide")->value(), 100);
  EXPECT_EQ(loaded->GetData("rabit_gem_min_value")->value(), 5);
  EXPECT_EQ(loaded->GetData("default_gold")->value(), 900);
  EXPECT_EQ(log.CountContaining("content: Define[rabit_gem_min_value].value: the remote value 50"), 1)
      << log.All();
  // After the restore the mix of table and remote values has to satisfy the Define rules as a
  // whole.
  EXPECT_TRUE(ContentValidator::CheckDefine(*loaded).empty());
}

TEST(ContentValidationCommandTest, ExitsOneOnABrokenFolderAndZeroOnTheShippedOne) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("content-validation-fixture-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // The command takes the asset root, so tables and registries are copied together; the registries
  // stay good and add no finding.
  fs::copy(kAssets, folder, fs::copy_options::recursive);
  {
    json stages = json::parse(ReadText(folder / "tables/BattleStage.json"));
    for (auto& row : stages["rows"]) {
      // Changes main stage 12 alone, which yields one finding. With the Define row erased below,
      // the run must report two.
      if (row["stage_num"] == 12 && row["stage_sub"] == -1) row["monster_idx"][1] = 99999;
    }
    json define = json::parse(ReadText(folder / "tables/Define.json"));
    auto& rows = define["rows"];
    rows.erase(
        std::find_if(rows.begin(), rows.end(), [](const json& r) { return r["idx"] == "hero_gem_value_s"; }));
    // Both files are written back before the command runs, since it reads the folder from disk.
    std::ofstream(folder / "tables/BattleStage.json") << stages.dump();
    std::ofstream(folder / "tables/Define.json") << define.dump();
  }
  LogCapture log;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // Two broken tables still give 1: the result is an exit code, not a count.
  EXPECT_EQ(ContentValidationCommand::Run(folder.string(), out), 1);
  EXPECT_EQ(log.CountContaining("content: BattleStage[(12,-1)].monster_idx[1]: no BattleMonster row 99999"),
            1)
      << log.All();
  EXPECT_EQ(log.CountContaining("content: Define[hero_gem_value_s]"), 1) << log.All();
  // Back to the start, to read the summary the command has just written.
  std::rewind(out);
  char summary[512] = {};
  ASSERT_NE(std::fgets(summary, sizeof summary, out), nullptr);
  // Checks the count and its plural form, and leaves the rest of the line open.
  EXPECT_EQ(std::string(summary).rfind("content: 2 findings in ", 0), 0u) << summary;
  std::fclose(out);
  fs::remove_all(folder);

  // A second capture, so a failure message shows the log of the run on the shipped folder without
  // the errors provoked above.
  LogCapture clean;
  std::FILE* quiet = std::tmpfile();
  EXPECT_EQ(ContentValidationCommand::Run(kAssets, quiet), 0) << clean.All();
  std::fclose(quiet);
}

}  // namespace
