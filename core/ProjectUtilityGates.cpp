/*
 * Compares the player's progress with table rows to tell whether something can be opened,
 * collected or bought right now. The list checks stop at the first hit, since one is enough for a
 * hint. When the player state they need is absent, the checks offer nothing, and the upgrade limit
 * counts as reached. Costs, eras and prerequisites are tested here but nothing is spent.
 */
#include "core/ProjectUtilityShared.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;
using Kestovar::Config;

// ---------------------------------------------------------------- gates and red dots

bool ProjectUtility::IsContentsOpen(ContentsOpenType contentsType) {
  return PlayerRules::IsContentsOpen(contentsType);
}

// Gives the idx of the first content row tied to this main stage, or -1. A stageSub other than -1
// never starts a tutorial.
int ProjectUtility::IsStartTutorial(int stageNum, int stageSub) {
  if (stageSub != -1) return -1;
  auto table = PlayerContext::Table<Kestovar::ContentsOpen>();
  if (!table) return -1;
  for (const auto& row : table->DataList()) {
    // Only rows below 100 or above 10000 can match; both ends of the skipped range are excluded.
    if (row->idx() >= 100 && row->idx() <= 10000) continue;
    // Without this skip, a stageNum of -1 would match rows that have no stage.
    if (row->stage() == -1) continue;
    if (row->stage() == stageNum) return row->idx();
  }
  return -1;
}

bool ProjectUtility::HasAttendanceGetable() {
  if (!IsContentsOpen(ContentsOpenType::EraOpenTuto)) return false;
  auto* mode = PlayerContext::Mode();
  auto attendance = mode ? mode->AttendanceData() : nullptr;
  if (!attendance) return false;
  // Milestone rewards first, then the daily ones; each answers from its own collected list.
  if (auto monthly = PlayerContext::Table<Kestovar::MonthlyAttendance>()) {
    for (const auto& row : monthly->DataList()) {
      // A reached day stays collectable until it is marked: with a count of 5, an uncollected day
      // 3 still answers yes.
      if (row->day() <= attendance->attCount && !attendance->IsRewarded(row->day(), false)) return true;
    }
  }
  if (auto daily = PlayerContext::Table<Kestovar::DailyAttendance>()) {
    for (const auto& row : daily->DataList()) {
      if (row->day() <= attendance->attCount && !attendance->IsRewarded(row->day(), true)) return true;
    }
  }
  return false;
}

bool ProjectUtility::HasGetableDailyQuest() {
  auto* mode = PlayerContext::Mode();
  auto quests = mode ? mode->QuestData() : nullptr;
  auto table = PlayerContext::Table<Kestovar::QuestDaily>();
  if (!quests || !table) return false;
  for (const auto& [key, entry] : quests->DailyQuestValue) {
    // A quest already paid out must not raise the hint again, although its progress still meets
    // the goal.
    if (!entry || entry->receive) continue;
    auto row = table->GetData(key);
    if (row && entry->prop.Value() >= row->quest_value()) return true;
  }
  return false;
}

// Either the next farm or the next farm level is enough. Both need the material and the era, and a
// next farm that fails the test falls through to the level check.
bool ProjectUtility::HasFarmNoti() {
  if (IsTutorialActive("1")) return false;
  auto* mode = PlayerContext::Mode();
  auto* stage = PlayerContext::Stage();
  if (!mode || !stage || !stage->FarmState) return false;
  const int material = mode->Material().Value();
  const int era = CurrentEra();
  if (auto farms = PlayerContext::Table<Kestovar::Farm>()) {
    auto next = farms->GetData(stage->FarmState->NextOrder);
    if (next && material >= next->cost_value() && era >= next->era_gourp()) return true;
  }
  auto upgrades = PlayerContext::Table<Kestovar::FarmUpgrade>();
  auto level = upgrades ? upgrades->GetData(stage->FarmState->Level + 1) : nullptr;
  // No row for the following level means there is nothing left to upgrade to.
  if (!level) return false;
  return material >= level->cost_value() && era >= level->era_gourp();
}

bool ProjectUtility::HasResearchableUnit() {
  auto* mode = PlayerContext::Mode();
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!mode || !stage || !stage->UpgradeData || !table) return false;
  const auto& upgrades = *stage->UpgradeData;
  const int era = CurrentEra();
  const engine::BigInteger money = mode->Money().Value();
  for (const auto& row : table->DataList()) {
    if (upgrades.IsResearchComplete(row->idx())) continue;
    if (era < row->open_era_idx()) continue;
    if (row->open_cost() > money) continue;
    // Units whose last digit is within unit_horizontal need no predecessor; others need the id
    // just before them. With unit_horizontal 1, unit 201 is open at once, while 203 needs 202.
    if (row->idx() % 10 <= row->unit_horizontal() || upgrades.IsResearchComplete(row->idx() - 1)) return true;
  }
  return false;
}

bool ProjectUtility::CanRuneUpgrade() {
  auto* user = PlayerContext::UserData();
  auto* stage = PlayerContext::Stage();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  auto prices = PlayerContext::Table<Kestovar::HeroSkillUpgrade>();
  if (!user || !stage || !heroes || !skills || !prices) return false;
  const engine::BigInteger runes = user->Rune.Value();
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    auto row = heroes->GetData(hid);
    if (!row) continue;
    const auto& skillList = row->hero_skill_idx();
    for (size_t i = 0; i < skillList.size(); ++i) {
      auto skill = skills->GetData(skillList[i]);
      if (!skill) continue;
      const int position = static_cast<int>(i);
      // A skill behind a prerequisite counts once it is unlocked, like any other; its gem unlock
      // is not a rune offer.
      if (skill->unlock_need_skill_idx() != -1 && !hero->GetSkillUnlock(position)) continue;
      // Prices are keyed by the level to be reached, so a skill without a next row is at its end.
      auto next = prices->GetData(hero->GetSkillLevel(position) + 1);
      if (!next) continue;
      auto price = SkillRunePrice(*next, row->grade(), position);
      // A slot that has no price column for the hero's grade yields no price and is passed over.
      if (price && runes >= *price) return true;
    }
  }
  return false;
}

// The limit is the highest cap among researched units of the line: with caps 10 and 20, level 15
// is below it and level 20 has reached it. With no researched unit the answer is yes.
bool ProjectUtility::IsUpgradeLimit(int prop, int lv) {
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!stage || !stage->UpgradeData || !table) return true;
  for (const auto& row : table->DataList()) {
    if (row->barracks_idx() != prop) continue;
    if (stage->UpgradeData->IsResearchComplete(row->idx()) && row->barracks_upgrade_max_level() > lv)
      return false;
  }
  return true;
}
