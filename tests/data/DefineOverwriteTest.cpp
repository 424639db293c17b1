/*
 * Checks how values fetched from a remote configuration replace those of a loaded Define table.
 * SmallDefine builds a three-row table, Fetch turns a scripted answer into the RemoteDefineValues
 * that Apply takes, and Apply returns how many values it wrote. A key without a row, a fetch
 * marked as failed and a value that is no integer must each leave the table as loaded.
 */
#include "data/tables/DefineOverwrite.h"

#include <gtest/gtest.h>

#include "data/tables/Define.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {
// The three values differ, so one written to the wrong row would show.
std::shared_ptr<Define> SmallDefine() {
  auto define = std::make_shared<Define>();
  std::vector<std::shared_ptr<DefineData>> rows;
  std::vector<std::string> keys;
  for (auto [key, value] : std::vector<std::pair<std::string, int32_t>>{
           {"booster_max_limit_time", 14400}, {"flying_time", 30}, {"dialog_time", 15}}) {
    auto row = std::make_shared<DefineData>();
    row->idx(key);
    row->value(value);
    rows.push_back(row);
    keys.push_back(key);
  }
  define->DataList(rows);
  define->FirstKey(keys);
  define->Load();
  return define;
}

// A remote-configuration client as the tests script it.
struct ScriptedRemote {
  bool fetchSucceeds = true;
  std::vector<std::pair<std::string, std::optional<int64_t>>> known;
  // A failed fetch hands over an empty list, whatever values were scripted.
  RemoteDefineValues Fetch() const { return {fetchSucceeds, fetchSucceeds ? known : decltype(known){}}; }
};
}  // namespace

TEST(DefineOverwriteTest, DefaultsAreEveryRowInTableOrder) {
  auto define = SmallDefine();
  EXPECT_EQ(DefineOverwrite::Defaults(*define),
            (std::vector<std::pair<std::string, int64_t>>{
                {"booster_max_limit_time", 14400}, {"flying_time", 30}, {"dialog_time", 15}}));
}

TEST(DefineOverwriteTest, RemoteValuesAreCutToThirtyTwoBits) {
  struct Case {
    int64_t remote;
    int32_t stored;
  };
  // The low 32 bits are kept and read as signed: 5000000000 - 4294967296 = 705032704, and
  // 3000000000 - 4294967296 = -1294967296. The low half of INT64_MIN is all zeros, giving 0, and
  // that of INT64_MAX is all ones, giving -1.
  const Case cases[] = {
      {5000000000, 705032704}, {3000000000, -1294967296}, {-1, -1},          {7200, 7200},
      {4294967296 + 7, 7},     {INT64_MIN, 0},            {INT64_MAX, -1},   {-2147483648, INT32_MIN},
  };
  for (const auto& c : cases) {
    // Each case gets a new table, so no value is left over from the case before.
    auto define = SmallDefine();
    ScriptedRemote remote{true, {{"booster_max_limit_time", c.remote}}};
    EXPECT_EQ(DefineOverwrite::Apply(*define, remote.Fetch()), 1);
    EXPECT_EQ(define->GetData("booster_max_limit_time")->value(), c.stored) << c.remote;
    EXPECT_EQ(define->GetData("flying_time")->value(), 30);
  }
}

TEST(DefineOverwriteTest, RemoteKeyWithoutARowAddsNothing) {
  auto define = SmallDefine();
  ScriptedRemote remote{true, {{"not_a_define_key", 5}, {"flying_time", 45}}};
  // Two values arrive but only the one with a row is counted.
  EXPECT_EQ(DefineOverwrite::Apply(*define, remote.Fetch()), 1);
  EXPECT_EQ(define->GetData("not_a_define_key"), nullptr);
  EXPECT_EQ(define->DataList().size(), 3u);
  EXPECT_EQ(define->GetData("flying_time")->value(), 45);
  EXPECT_EQ(define->GetData("dialog_time")->value(), 15);
}

TEST(DefineOverwriteTest, FailedFetchLeavesEveryValueAsLoaded) {
  auto define = SmallDefine();
  ScriptedRemote remote{false, {{"flying_time", 45}}};
  EXPECT_EQ(DefineOverwrite::Apply(*define, remote.Fetch()), 0);
  // Built without Fetch, so the values are present and the failure flag alone must stop Apply.
  RemoteDefineValues notFetchedButFilled{false, {{"flying_time", 45}}};
  EXPECT_EQ(DefineOverwrite::Apply(*define, notFetchedButFilled), 0);
  EXPECT_EQ(DefineOverwrite::Defaults(*define),
            (std::vector<std::pair<std::string, int64_t>>{
                {"booster_max_limit_time", 14400}, {"flying_time", 30}, {"dialog_time", 15}}));
}

TEST(DefineOverwriteTest, RemoteTextThatIsNoIntegerKeepsTheTableValue) {
  LogCapture log;
  auto define = SmallDefine();
  ScriptedRemote remote{true, {{"flying_time", std::nullopt}}};
  EXPECT_EQ(DefineOverwrite::Apply(*define, remote.Fetch()), 0);
  EXPECT_EQ(define->GetData("flying_time")->value(), 30);
  EXPECT_EQ(log.Errors(), 0);
  // An unreadable value is worth one warning, not an error.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.All();
}
