/*
 * Answers small look-ups for stages, eras, quests and dialog from the tables, and applies the
 * frame-rate option. Unknown ids give an empty text, 0 or false; the era name falls back to a key
 * built from the given number.
 */
#include "core/ProjectUtilityShared.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;
using Kestovar::Config;

// ---------------------------------------------------------------- lists and look-ups

std::string ProjectUtility::GetHeroDialogText(int hid) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (!row || row->dialog().empty()) return std::string();
  const auto& dialog = row->dialog();
  // Relies on Range leaving out its upper bound; an index equal to the size would read past the
  // end.
  return dialog[engine::Random::Range(0, static_cast<int>(dialog.size()))];
}

// Gives the 1-based place of a stage among the hidden ones, ordered by number: with 5, 12 and 30,
// stage 12 gives 2. 0 means it is not hidden.
int ProjectUtility::GetHiddenStageName(int num, int sub) {
  (void)sub;
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  if (!table) return 0;
  std::vector<std::shared_ptr<Kestovar::BattleStageData>> hidden;
  for (const auto& row : table->DataList()) {
    if (row->stage_sub() != -1 && row->stage_num() < 10000) hidden.push_back(row);
  }
  std::stable_sort(hidden.begin(), hidden.end(),
                   [](const auto& a, const auto& b) { return a->stage_num() < b->stage_num(); });
  for (size_t i = 0; i < hidden.size(); ++i) {
    if (hidden[i]->stage_num() == num) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string ProjectUtility::GetLastEraNameKey(int idx) {
  auto table = PlayerContext::Table<Kestovar::Era>();
  if (table && !table->DataList().empty()) {
    int lowest = std::numeric_limits<int>::max();
    for (const auto& row : table->DataList()) lowest = std::min(lowest, row->idx());
    // Search down to the lowest row, never past it.
    for (int key = idx - 1; key >= lowest; --key) {
      // The key uses the found row plus one: for idx 5 with rows 1 to 3, row 3 is found and the
      // key ends in 4.
      if (auto row = table->GetData(key)) return engine::Format("str_era_name_{0}", row->idx() + 1);
    }
  }
  engine::Debug::LogWarning(engine::Format("no era row at or below {0}", idx - 1));
  return engine::Format("str_era_name_{0}", idx);
}

bool ProjectUtility::IsFireStage(const Kestovar::BattleStageData* td) {
  if (!td) return false;
  const auto& types = td->clear_reward_type();
  const auto& idxs = td->clear_reward_idx();
  // Types and ids are paired by position, so the shorter list ends the search.
  for (size_t i = 0; i < types.size() && i < idxs.size(); ++i) {
    if (types[i] == static_cast<int>(Config::RewardType::Item) &&
        idxs[i] == static_cast<int>(Config::ItemID::EraItem))
      return true;
  }
  return false;
}

bool ProjectUtility::IsBigIntQuest(int type) {
  // Quest types 11 (gold earned) and 14 (gold spent) count gold.
  return type == 11 || type == 14;
}

int ProjectUtility::GetQuestMaxValue(const Kestovar::QuestData& td) {
  return td.quest_value().ToInt32Saturating();
}

std::string ProjectUtility::GetRecordCountText(Config::RecordCountKeys key,
                                               const std::vector<std::string>& objs) {
  return PlayerRules::GetRecordCountText(key, objs);
}

void ProjectUtility::SlowGraphic(bool isOn) {
  auto* user = PlayerContext::UserData();
  if (user) user->SlowGraphic = isOn;
  // The rate changes even without user data; only the saved flag needs it.
  engine::Application::targetFrameRate(isOn ? 30 : 60);
  if (user) user->Save(false);
}
