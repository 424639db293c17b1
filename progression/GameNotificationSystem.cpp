/*
 * Builds the red-dot model, a list of entries with an observable flag for each category, and keeps
 * the flags in step with the player's data. Create makes the entries, computes first values,
 * subscribes to the sources and raises createCount last so that badges bind again. From then on a
 * change in a source, or the one-second timer, reaches UpdateNotification, which works out the
 * category from the current data and writes the flags that badges observe. Categories without a
 * case there are set directly, through ChangeOnceNotification or a handler of their own. Create
 * destroys the previous entries, so pointers to them must not be kept across it.
 */
#include "progression/GameNotificationSystem.h"

#include <algorithm>
#include <climits>
#include <type_traits>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/BarracksData.h"
#include "data/player/DailyProductData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/BattleStage.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/HeroFoothold.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/ShopPiggybank.h"
#include "engine/rx/Timer.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"

using Kestovar::PlayerContext;

using Category = GameNotificationSystem::NotificationCategory;

namespace {

// Item ids of the two tickets. They also serve as targetIdx of the HeroGacha and HeroGachaAds
// entries, so a badge asks for its entry by ticket id.
constexpr int NormalTicket = 101;
constexpr int SpecialTicket = 102;

bool AdsFree() {
  GameRoot* root = GameRoot::Instance();
  return root && root->ShopSystem().IsAdsFree.Value();
}

bool FarmBoostOn() {
  GameRoot* root = GameRoot::Instance();
  return root && root->BoostSystem().IsFarmBoost.Value();
}

// Era 1 is assumed while there is no stage or era data.
int CurrentEra() {
  auto* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 1;
}

// The row of that level, or none.
template <class TTable>
auto RowOfLevel(int level) {
  auto table = PlayerContext::Table<TTable>();
  using Row = std::decay_t<decltype(table->DataList().front())>;
  // The Row type above comes from decltype, which evaluates nothing, so the table pointer may be
  // null up to this test.
  if (!table) return Row{};
  for (const auto& row : table->DataList()) {
    if (row && row->level() == level) return Row(row);
  }
  // An empty row is the normal answer for a level past the end of the table; callers that ask for
  // level + 1 read it as nothing left to buy.
  return Row{};
}

}  // namespace

void GameNotificationSystem::Create() {
  notifications.clear();
  // Drops the subscriptions of an earlier Create; otherwise each change would be handled twice
  // after a rebuild.
  disposables.Clear();
  // Gives each category one entry for the whole of it, with both targets -1. The loop ends at
  // HeroRuneUpgrade, so a category with a higher value would get no entry and GetData would return
  // null for it.
  for (int c = 0; c <= static_cast<int>(Category::HeroRuneUpgrade); ++c)
    notifications[c].push_back(std::make_unique<NotificationData>(static_cast<Category>(c), -1, -1));
  auto& heroChange = notifications[static_cast<int>(Category::HeroOnChange)];
  auto& newHero = notifications[static_cast<int>(Category::NewHero)];
  // The whole-category entries give way to one entry per hero, found by hero idx. Only heroes in
  // HeroState at this moment get one here.
  heroChange.clear();
  newHero.clear();
  auto* stage = PlayerContext::Stage();
  if (stage) {
    for (const auto& [idx, hero] : stage->HeroState) {
      heroChange.push_back(std::make_unique<NotificationData>(Category::HeroOnChange, idx, -1));
      newHero.push_back(std::make_unique<NotificationData>(Category::NewHero, idx, -1));
    }
  }
  for (Category c : {Category::HeroGachaAds, Category::HeroGacha}) {
    auto& list = notifications[static_cast<int>(c)];
    list.clear();
    // The order matters: the HeroGachaAds case tells the two entries apart by position, normal
    // first and special second.
    list.push_back(std::make_unique<NotificationData>(c, NormalTicket, -1));
    list.push_back(std::make_unique<NotificationData>(c, SpecialTicket, -1));
  }

  // First values for these categories. Left out are, among others, DailyShopGem, which the timer
  // refreshes, HeroRuneUpgrade, which follows the rune amount, and Boost, which follows the farm
  // boost.
  for (Category c :
       {Category::Lab, Category::MaxUnit, Category::HeroOnChange, Category::PassRewardGetable, Category::Farm,
        Category::HeroGacha, Category::HeroUpgrade, Category::HeroGachaAds, Category::PiggyBankFull,
        Category::DailyQuest, Category::AttendanceGet, Category::ChapterReward, Category::UnitUpgrade})
    UpdateNotification(c);

  if (GameRoot* root = GameRoot::Instance())
    root->BoostSystem().IsFarmBoost.Subscribe([this](bool on) { OnChangeMoneyBoost(on); }).AddTo(disposables);
  if (UserDataSystem* user = PlayerContext::UserData())
    user->Rune.Subscribe([this](const engine::BigInteger&) { OnChangeRune(); }).AddTo(disposables);
  if (auto* mode = PlayerContext::Mode()) {
    mode->Material().Subscribe([this](int) { OnChangeMaterial(); }).AddTo(disposables);
    mode->Money().Subscribe([this](const engine::BigInteger&) { OnChangeMoney(); }).AddTo(disposables);
  }
  // A source that is missing now is skipped, and this method does not follow it until it runs
  // again.
  if (stage && stage->EraState)
    stage->EraState->CurrentEraProperty.Subscribe([this](int) { OnChangeEra(); }).AddTo(disposables);
  if (stage && stage->UpgradeData)
    stage->UpgradeData->researchDict.CountChanged()
        .Subscribe([this](int) { OnChangeResearch(); })
        .AddTo(disposables);
  // Free gacha times and the next ad time are reached merely by the clock moving on, with no value
  // change to observe, so they are polled.
  engine::rx::Interval(1).Subscribe([this](const std::int64_t&) { UpdateTimeNoti(); }).AddTo(disposables);

  SubscribeTicket(NormalTicket);
  SubscribeTicket(SpecialTicket);

  // Must stay last: badges answer by fetching their entries again and need the finished lists.
  createCount.Value(createCount.Value() + 1);
}

void GameNotificationSystem::SubscribeTicket(int itemId) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  for (const auto& item : mode->ItemData()) {
    if (item && item->ItemID == itemId) {
      item->CountProperty.Subscribe([this](int) { OnChangeGachaTicket(); }).AddTo(disposables);
      // An item already owned is followed directly, and returning here avoids watching the
      // additions for it too.
      return;
    }
  }
  // A ticket first granted later is followed from the moment it joins the items.
  mode->ItemData()
      .Added()
      .Subscribe([this, itemId](const engine::rx::CollectionAddEvent<std::shared_ptr<ItemData>>& added) {
        if (added.value && added.value->ItemID == itemId)
          added.value->CountProperty.Subscribe([this](int) { OnChangeGachaTicket(); }).AddTo(disposables);
      })
      .AddTo(disposables);
}

GameNotificationSystem::NotificationData* GameNotificationSystem::GetData(Category key, int targetIdx,
                                                                          int targetSubIdx) const {
  auto it = notifications.find(static_cast<int>(key));
  if (it == notifications.end()) return nullptr;
  // Both targets have to match. The returned pointer belongs to the model and is valid until the
  // next Create.
  for (const auto& entry : it->second) {
    if (entry->targetIdx == targetIdx && entry->targetSubIdx == targetSubIdx) return entry.get();
  }
  return nullptr;
}

const GameNotificationSystem::NotificationList* GameNotificationSystem::GetDataList(Category key) const {
  auto it = notifications.find(static_cast<int>(key));
  return it == notifications.end() ? nullptr : &it->second;
}

void GameNotificationSystem::ChangeOnceNotification(Category category, bool value, int targetIdx) {
  auto it = notifications.find(static_cast<int>(category));
  if (it == notifications.end()) return;
  for (const auto& entry : it->second) {
    // Only targetIdx is compared, not the sub-target, and the first match alone is changed.
    // Without a match nothing happens.
    if (entry->targetIdx == targetIdx) {
      entry->on.Value(value);
      return;
    }
  }
}

void GameNotificationSystem::UpdateTimeNoti() {
  UpdateNotification(Category::DailyShopGem);
  UpdateNotification(Category::HeroGachaAds);
}

void GameNotificationSystem::OnChangeMoney() {
  // Money is what UnitUpgrade weighs against the next barracks cost, so a change in either
  // direction can switch its dot.
  UpdateNotification(Category::Lab);
  UpdateNotification(Category::UnitUpgrade);
}

void GameNotificationSystem::OnChangeResearch() {
  UpdateNotification(Category::Lab);
  UpdateNotification(Category::UnitUpgrade);
}

void GameNotificationSystem::OnChangeEra() {
  UpdateNotification(Category::Lab);
}

void GameNotificationSystem::OnChangeMaterial() {
  UpdateNotification(Category::Farm);
}

void GameNotificationSystem::OnChangeRune() {
  UpdateNotification(Category::HeroRuneUpgrade);
}

void GameNotificationSystem::OnChangeGachaTicket() {
  UpdateNotification(Category::HeroGacha);
}

void GameNotificationSystem::OnChangeMoneyBoost(bool isBoost) {
  // Boost has no case in UpdateNotification, so its dot is set here: on while ads are not removed
  // and no farm boost is running.
  if (auto* entry = Whole(Category::Boost)) entry->on.Value(!AdsFree() && !isBoost);
}

// Recomputes one category from the current player data. Where a case breaks before set, usually
// because data is missing, the flag keeps its last value instead of turning off.
void GameNotificationSystem::UpdateNotification(Category category) {
  auto it = notifications.find(static_cast<int>(category));
  if (it == notifications.end() || it->second.empty()) return;
  auto& list = it.value();
  NotificationData* whole = Whole(category);
  auto* stage = PlayerContext::Stage();
  auto* mode = PlayerContext::Mode();
  UserDataSystem* user = PlayerContext::UserData();
  auto set = [whole](bool value) {
    if (whole) whole->on.Value(value);
  };
  switch (category) {
    case Category::MaxUnit:
      set(stage && stage->IsMaxUnit() && CurrentEra() < 2);
      break;
    case Category::Farm: {
      if (!stage || !stage->FarmState) break;
      // The row of the next level holds the price: a farm at level 4 is checked against the row of
      // level 5.
      auto row = RowOfLevel<Kestovar::FarmUpgrade>(stage->FarmState->LevelProperty.Value() + 1);
      if (!row) break;  // the farm is at its last level
      // Currency 3 is paid from Cash and currency 2 from material; with another currency this
      // stays false. Having exactly the cost is enough.
      bool affordable = false;
      if (row->cost_currency_idx() == 3)
        affordable = user && user->Cash.Value() >= row->cost_value();
      else if (row->cost_currency_idx() == 2)
        affordable = mode && mode->Material().Value() >= row->cost_value();
      // The era gate applies on top of the price: a row of era group 2 stays off in era 1 whatever
      // the player owns.
      bool on = affordable && CurrentEra() >= row->era_gourp();
      // A second reason for the dot, independent of the price: the farm boost can be started, as
      // ads are not removed, the content is open and no boost is running.
      if (!AdsFree() && ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::UnitUpgrade) &&
          !FarmBoostOn())
        on = true;
      set(on);
      break;
    }
    case Category::HeroOnChange:
      // The same test as the hero card's: a hero without level-ups left shows no dot.
      for (const auto& entry : list) {
        auto hero = stage ? stage->GetHero(entry->targetIdx) : nullptr;
        entry->on.Value(hero && hero->CanUpgrade());
      }
      break;
    case Category::PassRewardGetable:
      set(stage && stage->EraState && stage->EraState->HasGetablePassReward());
      break;
    case Category::Lab:
      set(ProjectUtility::HasResearchableUnit());
      break;
    case Category::SlotOpen: {
      if (!stage) break;
      const int n = stage->activeHeroSlot.Value();
      auto table = PlayerContext::Table<Kestovar::HeroFoothold>();
      // With 2 active slots this looks at row 3, the next slot to open. With 0 slots no row is
      // taken and the flag stays as it was.
      auto row = table && n != 0 ? table->GetData(n + 1) : nullptr;
      if (!row) break;
      set(stage->IsClearStage(row->open_value(), -1) && row->open_type() == 2);
      break;
    }
    case Category::HeroGacha:
      for (const auto& entry : list) {
        bool on = false;
        if (mode) {
          for (const auto& item : mode->ItemData()) {
            // targetIdx is the ticket's item id. A ticket missing from the items leaves on false,
            // the same as a count of 0.
            if (item && item->ItemID == entry->targetIdx) {
              on = item->Count > 0;
              break;
            }
          }
        }
        entry->on.Value(on);
      }
      break;
    case Category::UnitUpgrade: {
      bool on = false;
      // Looks at barracks 1 to 3 and stops at the first affordable upgrade. The null tests sit in
      // the loop condition, so the body can use stage and mode freely.
      for (int b = 1; b <= 3 && stage && stage->UpgradeData && mode && !on; ++b) {
        auto barracks = stage->GetBarracks(b);
        if (!barracks || !barracks->IsOpend) continue;
        const int level = stage->UpgradeData->GetLevel(b);
        auto row = RowOfLevel<Kestovar::BarracksUpgrade>(level + 1);
        if (!row || ProjectUtility::IsUpgradeLimit(b, level)) continue;
        // Money equal to the cost counts as enough: for 100 against 100, 100 < 100 is false and
        // the dot turns on.
        on = !(mode->Money().Value() < row->cost());
      }
      set(on);
      break;
    }
    case Category::HeroUpgrade: {
      bool on = false;
      if (stage) {
        // One flag for all heroes, while HeroOnChange keeps one for each; the first hero that can
        // be upgraded settles it.
        for (const auto& [idx, hero] : stage->HeroState) {
          if (hero && hero->CanUpgrade()) {
            on = true;
            break;
          }
        }
      }
      set(on);
      break;
    }
    case Category::HeroGachaAds: {
      const bool open = ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::ShopScrollReddot);
      const int64_t now = TimeSystem::GetCurTime().Ticks();
      for (std::size_t i = 0; i < list.size() && i < 2; ++i) {
        NotificationData& entry = *list[i];
        if (!open) {
          entry.on.Value(false);
          continue;
        }
        // Without a stage the free time is INT64_MAX, which now cannot exceed, so the dot is off.
        const int64_t freeTime = !stage   ? INT64_MAX
                                 : i == 0 ? stage->normalFreeGachaTime
                                          : stage->specialFreeGachaTime;
        const bool on = now > freeTime;
        // This case runs every second, so an unchanged flag is skipped along with the HeroGacha
        // refresh below. That refresh does not come back to this case, so the recursion ends after
        // one step.
        if (entry.on.Value() == on) continue;
        entry.on.Value(on);
        UpdateNotification(Category::HeroGacha);
      }
      break;
    }
    case Category::PiggyBankFull: {
      auto table = PlayerContext::Table<Kestovar::ShopPiggybank>();
      set(table && !table->DataList().empty() && user &&
          user->PiggyBankSave.Value() >= table->DataList().front()->max());
      break;
    }
    case Category::DailyQuest:
      set(ProjectUtility::HasGetableDailyQuest());
      break;
    case Category::DailyShopGem: {
      const int p = ShopSystem::ShopDailyGemProductOrder;
      auto shop = mode ? mode->ShopData() : nullptr;
      if (!shop) break;
      const auto& products = shop->GetDailyDataList();
      // The order counts from 1, so an order of 3 would read index 2. A list that is too short or
      // an empty place turns the dot off, while missing shop data leaves it unchanged.
      if (static_cast<int>(products.size()) < p || !products[static_cast<std::size_t>(p - 1)]) {
        set(false);
        break;
      }
      const auto& product = *products[static_cast<std::size_t>(p - 1)];
      set(product.adsCount > 0 && TimeSystem::GetCurTime() >= product.nextAdsTime);
      break;
    }
    case Category::AttendanceGet:
      set(ProjectUtility::HasAttendanceGetable());
      break;
    case Category::ChapterReward: {
      if (!stage || !stage->MainHighStage) break;
      auto table = PlayerContext::Table<Kestovar::BattleStage>();
      if (!table) break;
      std::shared_ptr<Kestovar::BattleStageData> high;
      // Finds the table row of the highest stage reached, because its chapter_group bounds the
      // chapters to check.
      for (const auto& row : table->DataList()) {
        if (row && row->stage_num() == stage->MainHighStage->stageNum &&
            row->stage_sub() == stage->MainHighStage->stageSub) {
          high = row;
          break;
        }
      }
      if (!high) break;
      bool on = false;
      // A chapter counts when all its stages are cleared and its reward is not yet taken. With the
      // highest stage in chapter 3, chapters 1 and 2 cleared and only 1 taken, c = 2 turns the dot
      // on and ends the loop.
      for (int c = 1; c <= high->chapter_group() && !on; ++c) {
        bool cleared = true;
        for (const auto& row : table->DataList()) {
          if (row && row->chapter_group() == c && !stage->IsClearStage(row->stage_num(), row->stage_sub())) {
            cleared = false;
            break;
          }
        }
        const auto& taken = stage->ChapterClearRewardCompList;
        if (cleared && std::find(taken.begin(), taken.end(), c) == taken.end()) on = true;
      }
      set(on);
      break;
    }
    case Category::HeroRuneUpgrade:
      set(ProjectUtility::CanRuneUpgrade());
      break;
    default:
      break;  // switched from outside only
  }
}

void GameNotificationSystem::UpdateNotificationData(Category category, int targetIndex) {
  // Refreshes the dot of one hero with the test of the HeroOnChange case, without walking the
  // whole list. Other categories are ignored, and the shared HeroUpgrade flag is not touched.
  if (category != Category::HeroOnChange) return;
  auto* entry = GetData(category, targetIndex, -1);
  if (!entry) return;
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(targetIndex) : nullptr;
  entry->on.Value(hero && hero->CanUpgrade());
}
