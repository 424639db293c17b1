/*
 * Tracks progress on daily missions and lasting achievements, one AchievementModel per table idx,
 * with the idx compared to dailyIdx deciding the list and the saved data used. Game events reach
 * the models through AddProgress and SetProgress, while currency goals watch the player's balances
 * themselves. Either way a change to a model's progress triggers its subscription, which saves the
 * value, refreshes an open popup and lights the HUD's red dot. Claimed tiers are kept apart from
 * progress, in the clear sets of the user data mode. Init must run before the lists hold anything.
 */
#include "progression/AchievementSystem.h"

#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Achievement.h"
#include "engine/platform/Debug.h"
#include "engine/system/Dictionary.h"
#include "progression/PopupAchievement.h"
#include "screens/HudRight.h"
#include "ui/UISystem.h"

using engine::BigInteger;
using Kestovar::PlayerContext;

namespace {

using Rows = std::vector<std::shared_ptr<Kestovar::AchievementData>>;

// The empty list is static because a reference is returned and must outlive the call when there is
// no table.
const Rows& AllRows() {
  static const Rows none;
  auto table = PlayerContext::Table<Kestovar::Achievement>();
  return table ? table->DataList() : none;
}

bool IsDaily(int idx) { return idx >= AchievementSystem::dailyIdx; }

void SaveInto(IUserDataMode::ProgressDictionary& dictionary, int idx, const BigInteger& value) {
  // Set adds the key when it is missing and tells the observers of the dictionary either way.
  dictionary.Set(idx, value);
}

// The fallback counts only when the key is absent; a stored 0 is returned as 0.
BigInteger Saved(const IUserDataMode::ProgressDictionary& dictionary, int idx, BigInteger fallback) {
  BigInteger value;
  return dictionary.TryGetValue(idx, value) ? value : fallback;
}

}  // namespace

// ---- AchievementModel

AchievementModel::AchievementModel(int idx_, BigInteger startProgress) : idx(idx_), progress(startProgress) {
  // Rows are kept in table order, and that position is the tier number, so reordering a mission's
  // rows changes which tier a saved clear refers to.
  for (const auto& row : AllRows())
    if (row && row->idx() == idx) achievementData.push_back(row);
}

// Orders count from 1: with three rows, order 3 reads index 2, while 0 and 4 give null.
const Kestovar::AchievementData* AchievementModel::Tier(int order) const {
  if (order < 1 || order > TierCount()) return nullptr;
  return achievementData[order - 1].get();
}

void AchievementModel::Init() {
  const auto* first = Tier(1);
  type = first ? static_cast<EAchievementType>(first->achievement_type()) : EAchievementType::None;
  if (type == EAchievementType::GetGoods || type == EAchievementType::UseGoods) CheckGoods();
  if (type == EAchievementType::TargetFacilityLevelUp) CheckTargetFacilityLevelUp();
  // Every change is saved before the screens are refreshed. The red dot is only switched on here,
  // never off.
  progressNoti = progress.Subscribe([this](const BigInteger& value) {
    Save(value);
    Refresh();
    if (IsRewardOn()) {
      GameRoot* root = GameRoot::Instance();
      auto* ui = root ? root->Find<Kestovar::UISystem>() : nullptr;
      if (auto* hud = ui ? ui->GetUI<HudRight>() : nullptr) hud->AchievementReddotOn(true);
    }
  });
}

// Picks the balance to watch from the first tier's target: 3 is Cash, 2 is Material, 1 is Money;
// any other target watches nothing. The current balance is taken as the baseline before
// subscribing, so what the player already owns does not count as gained.
void AchievementModel::CheckGoods() {
  const auto* first = Tier(1);
  const int target = first ? first->achievement_type_target_idx() : 0;
  auto* mode = PlayerContext::Mode();
  auto* user = PlayerContext::UserData();
  if (target == 3 && user) {
    beforeValue = BigInteger(user->Cash.Value());
    observer = user->Cash.Subscribe([this](const int& v) { Watch(BigInteger(v)); });
  } else if (target == 2 && mode) {
    beforeValue = BigInteger(mode->Material().Value());
    observer = mode->Material().Subscribe([this](const int& v) { Watch(BigInteger(v)); });
  } else if (target == 1 && mode) {
    beforeValue = mode->Money().Value();
    observer = mode->Money().Subscribe([this](const BigInteger& v) { Watch(v); });
  }
}

void AchievementModel::Watch(const BigInteger& now) {
  const BigInteger delta = now - beforeValue;
  // The baseline moves even when the change is not counted. For GetGoods, 100 to 40 to 90 must add
  // 50; with the baseline left at 100 the second step would look like a loss of 10 and add
  // nothing.
  beforeValue = now;
  if (type == EAchievementType::GetGoods && delta > BigInteger(0)) progress.Value(progress.Value() + delta);
  // The difference is negative when goods are spent, so subtracting it raises progress: 150 to 120
  // adds 30.
  if (type == EAchievementType::UseGoods && delta < BigInteger(0)) progress.Value(progress.Value() - delta);
}

// Drops both subscriptions before Init makes new ones, and takes a fresh currency baseline for
// goods types. Reset itself does not set progress back to zero.
void AchievementModel::Reset() {
  observer.Dispose();
  progressNoti.Dispose();
  Init();
}

void AchievementModel::Save(const BigInteger& value) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  SaveInto(IsDaily(idx) ? mode->DailyProgress() : mode->AchievementProgress(), idx, value);
}

void AchievementModel::Refresh() {
  GameRoot* root = GameRoot::Instance();
  auto* ui = root ? root->Find<Kestovar::UISystem>() : nullptr;
  auto* popup = ui ? ui->GetUI<PopupAchievement>() : nullptr;
  if (popup && popup->gameObject().activeInHierarchy()) popup->Refresh();
}

// Gives the first tier not yet cleared, or the last one when all are: with tiers 1 and 2 of 3
// cleared it gives 3, and still 3 after that one is cleared. A model without rows gives 0, for
// which Tier returns null.
int AchievementModel::GetOrder() const {
  for (int order = 1; order <= TierCount(); ++order)
    if (!AchievementSystem::IsClear(idx, order)) return order;
  return TierCount();
}

double AchievementModel::GetProgressAmount() const {
  const auto* tier = Tier(GetOrder());
  if (!tier) return 0;
  const double target = tier->achievement_type_count().ToDouble();
  // A target of 0 or less is reached by any progress.
  if (target <= 0) return 1;
  // Not capped, so progress of 15 towards 10 gives 1.5. Progress is not reduced when a tier is
  // cleared, so each tier's count is measured against the running total.
  return progress.Value().ToDouble() / target;
}

bool AchievementModel::IsRewardOn() const {
  const int order = GetOrder();
  const auto* tier = Tier(order);
  // The clear test is still needed after GetOrder, which returns the last tier when all are
  // cleared; without it a finished achievement would keep offering its reward.
  return tier && progress.Value() >= tier->achievement_type_count() &&
         !AchievementSystem::IsClear(idx, order);
}

// ---- AchievementSystem

void AchievementSystem::Init() {
  InitDaily();
  InitAchievement();
  isInit = true;
}

void AchievementSystem::InitDaily() {
  auto* mode = PlayerContext::Mode();
  dailyList.clear();
  // The date these missions belong to; CheckDailyRefresh compares against it.
  dailyDate_ = TimeSystem::GetCurTime().Date();
  std::vector<int> seen;
  for (const auto& row : AllRows()) {
    // Each mission is one model, made from its first row (its tiers are all its rows).
    if (!row || row->idx() <= dailyIdx || std::find(seen.begin(), seen.end(), row->idx()) != seen.end())
      continue;
    seen.push_back(row->idx());
    BigInteger start = mode ? Saved(mode->DailyProgress(), row->idx(), BigInteger(0)) : BigInteger(0);
    auto model = std::make_shared<AchievementModel>(row->idx(), start);
    model->Init();
    dailyList.push_back(std::move(model));
  }
}

void AchievementSystem::InitAchievement() {
  auto* mode = PlayerContext::Mode();
  achievList.clear();
  int highest = 0;
  for (const auto& row : AllRows())
    if (row && row->idx() < dailyIdx) highest = std::max(highest, row->idx());
  // Walking the indexes upwards puts the list in idx order whatever the table's order, unlike the
  // daily list, which follows the table. With no matching rows, highest stays 0 and the list is
  // empty.
  for (int i = 1; i <= highest; ++i) {
    const auto& rows = AllRows();
    auto it = std::find_if(rows.begin(), rows.end(), [i](const auto& r) { return r && r->idx() == i; });
    if (it == rows.end()) {
      // A gap in the table: that index has nothing to track or show.
      engine::Debug::LogError("Achievement: no row for idx " + std::to_string(i) + "; skipped");
      continue;
    }
    const auto kind = static_cast<EAchievementType>((*it)->achievement_type());
    const bool once = kind == EAchievementType::GetBeggarOnce ||
                      (kind == EAchievementType::GetBeggarGrade &&
                       (*it)->achievement_type_count() == BigInteger(1));
    // These kinds start at 1 when nothing is saved yet, but a saved value replaces it, even a
    // saved 0.
    BigInteger start(once ? 1 : 0);
    if (mode) start = Saved(mode->AchievementProgress(), i, start);
    auto model = std::make_shared<AchievementModel>(i, start);
    model->Init();
    achievList.push_back(std::move(model));
  }
}

// The list keeps ownership; the pointer should not be held across a daily refresh or Release,
// which empty the lists. An unknown idx gives null.
AchievementModel* AchievementSystem::GetAchievementModel(int idx) const {
  const auto& list = idx < dailyIdx ? achievList : dailyList;
  for (const auto& m : list)
    if (m->idx == idx) return m.get();
  return nullptr;
}

BigInteger AchievementSystem::GetProgress(int idx) const {
  const auto& list = idx > dailyIdx ? dailyList : achievList;
  for (const auto& m : list)
    if (m->idx == idx) return m->progress.Value();
  return BigInteger(0);
}

// Adds to every model of the type in both lists, so one event can advance a daily mission and an
// achievement together, each saving itself through its own subscription.
void AchievementSystem::AddProgress(EAchievementType type, const BigInteger& amount) {
  for (auto* list : {&dailyList, &achievList})
    for (const auto& m : *list)
      if (m->type == type) m->progress.Value(m->progress.Value() + amount);
}

// Replaces the value without comparing, so setting 9 after 12 lowers progress to 9.
void AchievementSystem::SetProgress(EAchievementType type, const BigInteger& value) {
  for (auto* list : {&dailyList, &achievList})
    for (const auto& m : *list)
      if (m->type == type) m->progress.Value(value);
}

// A lasting achievement is cleared tier by tier, but a daily mission is stored by idx alone, so
// clearing one order clears them all.
void AchievementSystem::SetClear(int idx, int order) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  // An ordered set: adding a present id changes nothing.
  if (idx < dailyIdx)
    mode->ClearAchievement().insert(GetUniqueId(idx, order));
  else
    mode->ClearDaily().insert(idx);
}

bool AchievementSystem::IsClear(int idx, int order) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return false;
  if (idx >= dailyIdx) return mode->ClearDaily().contains(idx);
  return mode->ClearAchievement().contains(GetUniqueId(idx, order));
}

bool AchievementSystem::CheckDailyReddot() const {
  return std::any_of(dailyList.begin(), dailyList.end(), [](const auto& m) { return m->IsRewardOn(); });
}

bool AchievementSystem::CheckAchievementReddot() const {
  return std::any_of(achievList.begin(), achievList.end(), [](const auto& m) { return m->IsRewardOn(); });
}

void AchievementSystem::ResetForIngame() {
  for (auto* list : {&dailyList, &achievList})
    for (const auto& m : *list)
      if (m->type == EAchievementType::SumFacilityLevel ||
          m->type == EAchievementType::TargetFacilityLevelUp ||
          m->type == EAchievementType::BeggarFacilityLevelUp)
        m->Reset();
}

void AchievementSystem::CheckDailyRefresh() {
  // Tests for a different date, not a later one, so a clock set back to another day also
  // refreshes.
  if (TimeSystem::GetCurTime().Date() == dailyDate_) return;
  dailyList.clear();
  if (auto* mode = PlayerContext::Mode()) {
    // The saved progress must be emptied before InitDaily, which reads it for the starting values;
    // otherwise the new day would begin with the old day's counts.
    mode->DailyProgress().Clear();
    mode->ClearDaily().clear();
  }
  InitDaily();
}

// Drops the models only; saved progress and clears stay in the user data, from which a later Init
// rebuilds the lists.
void AchievementSystem::Release() {
  dailyList.clear();
  achievList.clear();
  isInit = false;
}
