/*
 * Turns short reward lists into the parallel type, idx and value columns the tables hold, and
 * files each row under its day or level written as text. The two attendance tables share one
 * template, while the pass fills a second set of columns for its premium side. Rows go in through
 * the inherited AddRow, and the accessors at the end read the player's state back through the
 * inherited mode, stage and user.
 */
#pragma once
// The shop's screen fixture (shipped templates, a UI root, the scripted store and advertisements,
// recorded analytics and a scripted tutorial) with the tables of the attendance, the quest pass and
// the daily quests built per test.
#include <memory>
#include <string>
#include <vector>

#include "data/player/AttendanceData.h"
#include "data/player/EraData.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/MonthlyAttendance.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/QuestPass.h"
#include "data/tables/ShopQuestPass.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

class ProgressionScreensBed : public ShopScreensFixture {
 protected:
  struct Reward {
    int type, idx, value;
  };
  // Position n of the three columns describes one reward, so one loop fills them and they stay
  // equally long. The list {1, 3, 10}, {1, 2, 20} becomes types 1 and 1, idxs 3 and 2, values 10
  // and 20. An empty list gives a row with empty columns.
  template <class TTable, class TRow>
  void Day(int day, const std::vector<Reward>& rewards) {
    auto row = std::make_shared<TRow>();
    row->day(day);
    std::vector<int32_t> t, i, v;
    for (const Reward& r : rewards) {
      t.push_back(r.type);
      i.push_back(r.idx);
      v.push_back(r.value);
    }
    row->reward_type(t);
    row->reward_idx(i);
    row->reward_value(v);
    AddRow<TTable>(row, std::to_string(day));
  }
  void Daily(int day, const std::vector<Reward>& rewards) {
    Day<Kestovar::DailyAttendance, Kestovar::DailyAttendanceData>(day, rewards);
  }
  void Milestone(int day, const std::vector<Reward>& rewards) {
    Day<Kestovar::MonthlyAttendance, Kestovar::MonthlyAttendanceData>(day, rewards);
  }
  // The two lists are copied in separate loops, so a level may have more rewards on one side than
  // on the other, or none on one of them.
  void PassLevel(int level, int count, const std::vector<Reward>& normal,
                 const std::vector<Reward>& premium) {
    auto row = std::make_shared<Kestovar::QuestPassData>();
    row->level(level);
    row->quest_count(count);
    std::vector<int32_t> t, i, v, pt, pi, pv;
    for (const Reward& r : normal) t.push_back(r.type), i.push_back(r.idx), v.push_back(r.value);
    for (const Reward& r : premium) pt.push_back(r.type), pi.push_back(r.idx), pv.push_back(r.value);
    row->reward_type(t);
    row->reward_idx(i);
    row->reward_value(v);
    row->p_reward_type(pt);
    row->p_reward_idx(pi);
    row->p_reward_value(pv);
    AddRow<Kestovar::QuestPass>(row, std::to_string(level));
  }
  void PassOffer() {
    auto row = std::make_shared<Kestovar::ShopQuestPassData>();
    row->idx(1);
    row->price(999);
    row->sale_tag(70);
    row->product_id("vorel_pass_001");
    AddRow<Kestovar::ShopQuestPass>(row, "1");
  }
  AttendanceData& attendance() { return *mode().AttendanceData(); }
  EraData& era() { return *stage().EraState; }
  engine::BigInteger Runes() { return user().Rune.Value(); }
};
