/*
 * Counts what the player does into quest counters, announces a quest when its counter reaches the
 * target, and pays out the current quest on a claim. Create subscribes to the current order, and
 * OnChangeOrder rebuilds the current quest's feeds and its announcement for each new order.
 * SetMainQuestSubscribe feeds the accumulated counters and SetDailyQuestSubscribe the daily ones.
 * The counters belong to the quest record, while the subscriptions sit in separate groups that are
 * cleared before they are filled again. Announcements share one queue that shows a single toast at
 * a time.
 */
#include "progression/QuestSystem.h"

#include <functional>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "engine/platform/Debug.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastQuestMessage.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Counter = engine::rx::ReactiveProperty<engine::BigInteger>;
using CounterRef = std::shared_ptr<Counter>;

namespace {

constexpr float kRewardSpacing = 0.2f;
constexpr const char* kClaimSound = "ui_vorel_reward_btn";

// A missing table and a missing row both come back as null, so callers have one case to handle.
std::shared_ptr<Kestovar::QuestBasicData> Basic(int idx) {
  auto table = PlayerContext::Table<Kestovar::QuestBasic>();
  return table ? table->GetData(idx) : nullptr;
}

// Asked of the current mode on each call, so a change of mode is seen here at once. Feeds that
// already run keep the record they captured until they are bound again.
std::shared_ptr<::QuestData> Record() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->QuestData() : nullptr;
}

std::shared_ptr<StageData> Stage() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->StageData() : nullptr;
}

int CurrentEra(const StageData& stage) {
  // Without an era state the player counts as being in era 1.
  return stage.EraState ? stage.EraState->CurrentEra : 1;
}

// The accumulated counter of a type, held by its own pointer: it stays valid for a feed even when
// the record it came from is dropped after a restore.
CounterRef Accumulated(::QuestData& record, int type) {
  // The reference it returns is not used: a feed needs shared ownership, so the pointer itself is
  // read from QuestValues afterwards.
  record.GetAccQV(type);
  return record.QuestValues[type];
}

// The current quest's own counter, keeping its record alive while a feed holds it.
CounterRef Restarted(const std::shared_ptr<::QuestData>& record) {
  // The aliasing constructor points at the member but shares ownership of the whole record.
  // Restarting quests all use this one member, so the feeds of two of them must not run together.
  return CounterRef(record, &record->NoneAccQuestValue);
}

void Grow(Counter& counter, const BigInteger& by) {
  // Goes through Value so that the subscribers, among them the announcement watchers, see the
  // change.
  counter.Value(counter.Value() + by);
}

int LineLevelSum(const StageData& stage) {
  const auto& up = stage.UpgradeData;
  // Level 1 is the starting point of each of the three lines, hence the 3: levels 4, 2 and 1 give
  // 4 gained levels.
  return up ? up->MeleeLevel + up->RangedLevel + up->TankerLevel - 3 : 0;
}

bool BarracksOpen(const StageData& stage, int idx) {
  auto barracks = stage.GetBarracks(idx);
  return barracks && barracks->IsOpend;
}

// The accumulated unit-upgrade counter counts a line only once its barracks is open (melee always).
int OpenLineLevelSum(const StageData& stage) {
  const auto& up = stage.UpgradeData;
  if (!up) return 0;
  // With melee 4, ranged 3 and tanker 2 and only barracks 2 open, the sum is 3 + 2 = 5, where
  // LineLevelSum gives 6. Once barracks 3 opens, the levels its line already has join the sum.
  int sum = up->MeleeLevel - 1;
  if (BarracksOpen(stage, 2)) sum += up->RangedLevel - 1;
  if (BarracksOpen(stage, 3)) sum += up->TankerLevel - 1;
  return sum;
}

int HeroLevelSum(const StageData& stage) {
  int sum = 0;
  for (const auto& [idx, hero] : stage.HeroState) {
    // A hero at level 1 adds nothing: heroes at levels 3 and 1 give 2.
    if (hero) sum += hero->LevelProperty.Value() - 1;
  }
  return sum;
}

// A separate list that shares ownership of the heroes, so the loops that subscribe to them do not
// walk HeroState itself.
std::vector<std::shared_ptr<HeroData>> HeroesNow(const StageData& stage) {
  std::vector<std::shared_ptr<HeroData>> heroes;
  for (const auto& [idx, hero] : stage.HeroState) {
    if (hero) heroes.push_back(hero);
  }
  return heroes;
}

// The gain rule (and, with gain false, the spend rule): a change counts its difference in the
// counted direction. A closed gate ignores the change and keeps the last amount, so the first change
// after it opens counts the net difference since the last counted one.
template <class T>
engine::rx::Disposable AmountFeed(const engine::rx::ReactiveProperty<T>& source, CounterRef counter,
                                  bool gain, std::function<bool()> gate, std::function<void()> grew = {}) {
  // The base amount is shared with the callback and moves on every change let through by the gate,
  // in either direction. With gain true and a start of 100, a rise to 130 counts 30, a drop to 90
  // counts nothing, and a return to 100 counts 10. A repeat of the same amount has a difference of
  // 0 and counts nothing.
  auto last = std::make_shared<BigInteger>(source.Value());
  return source.Subscribe([last, counter, gain, gate = std::move(gate), grew = std::move(grew)](const T& x) {
    if (!gate()) return;
    const BigInteger now(x);
    const BigInteger d = now - *last;
    *last = now;
    const bool counted = gain ? d > BigInteger(0) : d < BigInteger(0);
    if (!counted) return;
    Grow(*counter, gain ? d : -d);
    // Called after the counter has grown, so that what it refreshes sees the new value.
    if (grew) grew();
  });
}

// Levels gained since the last counted notification; a closed gate keeps the last sum.
engine::rx::Disposable GainedLevelsFeed(const engine::rx::Observable<int>& source, std::function<int()> sum,
                                        CounterRef counter, std::function<bool()> gate,
                                        std::function<void()> grew = {}) {
  // The notified int is ignored and the sum is taken afresh, so several levels gained at once are
  // all counted: 5 to 8 adds 3. A sum that falls adds nothing but lowers the base, and later gains
  // count from there.
  auto last = std::make_shared<int>(sum());
  return source.Subscribe(
      [last, sum = std::move(sum), counter, gate = std::move(gate), grew = std::move(grew)](const int&) {
        if (!gate()) return;
        const int t = sum();
        const int d = t - *last;
        *last = t;
        if (d <= 0) return;
        Grow(*counter, BigInteger(d));
        if (grew) grew();
      });
}

void DailyDot() {
  auto* root = GameRoot::Instance();
  if (auto* dots = root ? root->Find<GameNotificationSystem>() : nullptr)
    dots->UpdateNotification(GameNotificationSystem::NotificationCategory::DailyQuest);
}

bool DailyGateOpen() {
  return ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::EraOpenTuto);
}

}  // namespace

QuestSystem::~QuestSystem() {
  // The order subscription calls into this object, so it has to end before the members it uses are
  // gone.
  orderDispos_.Dispose();
}

void QuestSystem::Create() {
  accDispos.Clear();
  // Ends the old order subscription before a new one is made; with two of them, a single order
  // change would run OnChangeOrder twice.
  orderDispos_.Dispose();
  if (auto record = Record()) {
    orderDispos_ =
        record->CurQuestOrderProperty.Subscribe([this](const int& order) { OnChangeOrder(order); });
  } else {
    // Without a record no order can arrive to replace these, so the last quest's feeds and row are
    // dropped here.
    noneAccDispos.Clear();
    curQuestTd = nullptr;
  }
  SetMainQuestSubscribe();
  SetDailyQuestSubscribe();
}

void QuestSystem::ClearQuest() {
  // Ends the accumulated feeds alone; those of the current quest and of the daily quests go on.
  accDispos.Clear();
}

// The gate of the main quest feeds, asked again at each change. A quest of era group 2 keeps it
// closed in era 1, and without a current quest it is closed for the accumulated counters as well.
bool QuestSystem::IsQuestRunning() const {
  if (!curQuestTd) return false;
  auto stage = Stage();
  if (!stage || CurrentEra(*stage) < curQuestTd->era_gourp()) return false;
  return ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::UnitUpgrade);
}

void QuestSystem::OnChangeOrder(int order) {
  // Comes first, because a feed of the previous quest would otherwise go on counting into the
  // counter the next restarting quest uses.
  noneAccDispos.Clear();
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  curQuestTd = quests ? quests->GetData(order) : nullptr;
  // An order without a row, such as one past the end of the table, leaves no current quest, and
  // that closes the gate in IsQuestRunning.
  if (!curQuestTd) return;
  auto record = Record();
  if (!record) return;
  auto basic = Basic(curQuestTd->quest_type());
  if (!basic) {
    engine::Debug::LogError("QuestSystem: quest " + std::to_string(order) + " has the quest_type " +
                            std::to_string(curQuestTd->quest_type()) +
                            " without a QuestBasic row; it counts nothing and is never announced");
    return;
  }
  // The feeds are attached before the counter is read, so whatever they write while being attached
  // is already part of the starting value below.
  if (basic->type() == 1) SetNoneAccQuestSubscribe(*basic, *curQuestTd);
  CounterRef counter = basic->type() == 1 ? Restarted(record) : Accumulated(*record, basic->idx());
  const BigInteger target = curQuestTd->quest_value();
  const std::string title = basic->title();
  const int type = basic->type();
  auto last = std::make_shared<BigInteger>(counter->Value());
  // A quest whose target is already met when it becomes current is announced at once; the watcher
  // below would not do it, as it waits for a crossing.
  if (*last >= target) AddQuestNoti({title, *last, target, type});
  noneAccDispos.Add(counter->Subscribe([this, last, target, title, type](const BigInteger& x) {
    // Reports the step across the target, not the state. With a target of 10, going from 8 to 11
    // announces once and 11 to 12 is silent; a counter that fell below 10 would announce again on
    // its way up.
    if (*last < target && x >= target) AddQuestNoti({title, *last, target, type});
    *last = x;
  }));
}

void QuestSystem::SetMainQuestSubscribe() {
  accDispos.Clear();
  auto record = Record();
  auto stage = Stage();
  auto kinds = PlayerContext::Table<Kestovar::QuestBasic>();
  if (!record || !stage || !kinds) return;
  auto gate = [this] { return IsQuestRunning(); };
  for (const auto& basic : kinds->DataList()) {
    // These counters run for every accumulated kind, whichever quest is current, so a later quest
    // can start with progress. Kinds of type 1 are fed by SetNoneAccQuestSubscribe while their
    // quest is current.
    if (!basic || basic->type() != 2) continue;
    CounterRef counter = Accumulated(*record, basic->idx());
    switch (static_cast<QuestType>(basic->idx())) {
      case QuestType::CreateUnit:
        accDispos.Add(stage->UnitList.Added().Subscribe([this, counter, gate](const auto&) {
          // The flag is read when the unit is added, so units added while it is set are left out
          // for good.
          if (!SkipCreateUnitQuest && gate()) Grow(*counter, BigInteger(1));
        }));
        break;
      case QuestType::StageClear: {
        // Held weakly because the callbacks are stored inside the stage's own properties; a shared
        // pointer there would make the stage keep itself alive.
        std::weak_ptr<StageData> weakStage = stage;
        auto clearedOrZero = [weakStage, gate] {
          auto s = weakStage.lock();
          return BigInteger(s && gate() ? s->GetClearCount() : 0);
        };
        // Set to the total and not grown, so binding again cannot count a clear twice. With the
        // gate closed this writes 0, and a later recount with the gate open restores the full
        // number.
        counter->Value(clearedOrZero());
        accDispos.Add(stage->stageState.Added().Subscribe(
            [this, weakStage, counter, gate, clearedOrZero](const auto& added) {
              counter->Value(clearedOrZero());
              const auto& stageRecord = added.value;
              // A stage that arrives already cleared needs no watcher, as the recount above has
              // just taken the total.
              if (!stageRecord || stageRecord->clear.Value()) return;
              // The clear itself is counted when it happens (the flag's value at subscription is the one
              // just counted above); the first clear seen with the gate open ends the watcher.
              accDispos.Add(stageRecord->clear.Changes()
                                .Where([gate](const bool&) { return gate(); })
                                .First()
                                .Subscribe([weakStage, counter](const bool&) {
                                  if (auto s = weakStage.lock())
                                    counter->Value(BigInteger(s->GetClearCount()));
                                }));
            }));
        break;
      }
      case QuestType::UpgradeUnit: {
        // Leaves the switch for this kind; the remaining kinds are still bound.
        if (!stage->UpgradeData) break;
        std::weak_ptr<StageData> weakStage = stage;
        auto apply = [weakStage, counter, gate] {
          auto s = weakStage.lock();
          // Replaces the counter with the whole sum, so repeated notifications do no harm. Unlike
          // the stage clears, a closed gate leaves the old value in place instead of writing 0.
          if (s && gate()) counter->Value(BigInteger(OpenLineLevelSum(*s)));
        };
        apply();
        accDispos.Add(stage->UpgradeData->ObserveLevelChange.Subscribe([apply](const int&) { apply(); }));
        break;
      }
      // Both kinds share one feed: idx 11 counts the rises of the amount and the other idx counts
      // the falls. The material and cash cases below choose their direction in the same way with
      // 12 and 13.
      case QuestType::MoneyGet:
      case QuestType::MoneyUse:
        if (auto* mode = PlayerContext::Mode())
          accDispos.Add(AmountFeed(mode->Money(), counter, basic->idx() == 11, gate));
        break;
      case QuestType::EnergyGet:
      case QuestType::EnergyUse:
        if (auto* mode = PlayerContext::Mode())
          accDispos.Add(AmountFeed(mode->Material(), counter, basic->idx() == 12, gate));
        break;
      case QuestType::GemGet:
      case QuestType::GemUse:
        if (auto* user = PlayerContext::UserData())
          accDispos.Add(AmountFeed(user->Cash, counter, basic->idx() == 13, gate));
        break;
      case QuestType::HeroUpgrade: {
        std::weak_ptr<StageData> weakStage = stage;
        // Starts from the levels already gained, or from 0 while the gate is closed; the first
        // level change with the gate open then writes the full sum.
        counter->Value(BigInteger(gate() ? HeroLevelSum(*stage) : 0));
        // The heroes owned now; one that joins later is seen from the next binding on.
        for (const auto& hero : HeroesNow(*stage)) {
          accDispos.Add(hero->LevelProperty.Subscribe([weakStage, counter, gate](const int&) {
            auto s = weakStage.lock();
            if (s && gate()) counter->Value(BigInteger(HeroLevelSum(*s)));
          }));
        }
        break;
      }
      case QuestType::Era2Upgrade:
      case QuestType::Era3Upgrade:
      case QuestType::Era4Upgrade:
      case QuestType::Era5Upgrade: {
        if (!stage->EraState) break;
        // The era has to lie above this number: an idx of 1002 gives 2, so era 2 does not count
        // and era 3 does.
        const int above = basic->idx() - 1000;
        accDispos.Add(stage->EraState->CurrentEraProperty.Subscribe([counter, gate, above](const int& era) {
          if (era > above && gate()) Grow(*counter, BigInteger(1));
        }));
        break;
      }
      default:
        break;
    }
  }
}

void QuestSystem::SetNoneAccQuestSubscribe(const Kestovar::QuestBasicData& basic,
                                           const Kestovar::QuestData&) {
  auto record = Record();
  auto stage = Stage();
  if (!record || !stage) return;
  // All cases below feed this one counter, which is why OnChangeOrder clears the previous quest's
  // group before it calls here.
  CounterRef counter = Restarted(record);
  auto gate = [this] { return IsQuestRunning(); };
  std::weak_ptr<StageData> weakStage = stage;
  switch (static_cast<QuestType>(basic.idx())) {
    case QuestType::CreateUnit:
      noneAccDispos.Add(stage->UnitList.Added().Subscribe([this, counter, gate](const auto&) {
        if (!SkipCreateUnitQuest && gate()) Grow(*counter, BigInteger(1));
      }));
      break;
    case QuestType::StageClear: {
      // Writes the total number of cleared stages, so the target is measured against all clears
      // and not against those made since the quest began.
      auto onClear = [weakStage, counter, gate](const bool&) {
        auto s = weakStage.lock();
        if (s && gate()) counter->Value(BigInteger(s->GetClearCount()));
      };
      for (const auto& [key, stageRecord] : stage->stageState) {
        if (stageRecord) noneAccDispos.Add(stageRecord->clear.Subscribe(onClear));
      }
      // A stage added later gets the same watcher, and it joins the same group so that the next
      // order change removes it with the others.
      noneAccDispos.Add(stage->stageState.Added().Subscribe([this, onClear](const auto& added) {
        if (added.value) noneAccDispos.Add(added.value->clear.Subscribe(onClear));
      }));
      break;
    }
    case QuestType::UpgradeUnit:
      if (stage->UpgradeData) {
        // Counts the gain in LineLevelSum, which includes lines whose barracks is closed; the
        // accumulated counter leaves those out.
        noneAccDispos.Add(GainedLevelsFeed(
            stage->UpgradeData->ObserveLevelChange,
            [weakStage] {
              // A stage that is gone gives 0, which can only look like a fall or no change, so
              // nothing is counted.
              auto s = weakStage.lock();
              return s ? LineLevelSum(*s) : 0;
            },
            counter, gate));
      }
      break;
    case QuestType::MoneyGet:
    case QuestType::MoneyUse:
      if (auto* mode = PlayerContext::Mode())
        noneAccDispos.Add(AmountFeed(mode->Money(), counter, basic.idx() == 11, gate));
      break;
    case QuestType::EnergyGet:
    case QuestType::EnergyUse:
      if (auto* mode = PlayerContext::Mode())
        noneAccDispos.Add(AmountFeed(mode->Material(), counter, basic.idx() == 12, gate));
      break;
    case QuestType::GemGet:
    case QuestType::GemUse:
      if (auto* user = PlayerContext::UserData())
        noneAccDispos.Add(AmountFeed(user->Cash, counter, basic.idx() == 13, gate));
      break;
    case QuestType::HeroUpgrade: {
      // One base is shared by the watchers of all heroes. If the sum goes from 4 to 6 through one
      // hero, 2 are added and the base becomes 6, so the next hero's change does not count them
      // again.
      auto last = std::make_shared<int>(HeroLevelSum(*stage));
      for (const auto& hero : HeroesNow(*stage)) {
        noneAccDispos.Add(hero->LevelProperty.Subscribe([weakStage, counter, gate, last](const int&) {
          auto s = weakStage.lock();
          if (!s || !gate()) return;
          const int sum = HeroLevelSum(*s);
          if (sum - *last > 0) Grow(*counter, BigInteger(sum - *last));
          *last = sum;
        }));
      }
      break;
    }
    case QuestType::Era2Upgrade:
    case QuestType::Era3Upgrade:
    case QuestType::Era4Upgrade:
    case QuestType::Era5Upgrade: {
      if (!stage->EraState) break;
      const int above = basic.idx() - 1000;
      noneAccDispos.Add(stage->EraState->CurrentEraProperty.Subscribe([counter, gate, above](const int& era) {
        if (era > above && gate()) Grow(*counter, BigInteger(1));
      }));
      break;
    }
    default:
      break;
  }
}

Counter* QuestSystem::CurrentCounter() const {
  auto record = Record();
  // A quest whose type has no QuestBasic row has no counter for the callers either, in line with
  // OnChangeOrder, which counts nothing for it.
  if (!curQuestTd || !record || !Basic(curQuestTd->quest_type())) return nullptr;
  return record->GetProperty(curQuestTd->quest_order());
}

void QuestSystem::AddActiveQuestValue(QuestType questType, int value, bool) {
  // A value for another type than the current quest's is dropped, not kept for later.
  if (!curQuestTd || curQuestTd->quest_type() != static_cast<int>(questType)) return;
  if (Counter* counter = CurrentCounter()) Grow(*counter, BigInteger(value));
}

// Neither subscription method has a case for watched ads, so they are counted by this call. The
// era condition is the one from IsQuestRunning, without its check for opened contents.
void QuestSystem::AddRewardAdsCount() {
  if (!curQuestTd) return;
  auto stage = Stage();
  if (!stage || CurrentEra(*stage) < curQuestTd->era_gourp()) return;
  if (curQuestTd->quest_type() != static_cast<int>(QuestType::WatchAds)) return;
  auto record = Record();
  auto basic = Basic(static_cast<int>(QuestType::WatchAds));
  if (!record || !basic) return;
  // Both branches yield a reference, so the step below lands in the record's own counter and not
  // in a copy.
  Counter& counter = basic->type() == 1 ? record->NoneAccQuestValue
                                        : record->GetAccQV(static_cast<int>(QuestType::WatchAds));
  Grow(counter, BigInteger(1));
}

// Returns false with nothing changed unless the order is the current one and its target is
// reached. Since a paid claim moves the order on, a repeated call with the same order fails here
// and pays nothing.
bool QuestSystem::ClaimQuest(int order) {
  auto record = Record();
  auto stage = Stage();
  if (!record || !stage || order != record->CurQuestOrderProperty.Value()) return false;
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  auto quest = quests ? quests->GetData(order) : nullptr;
  if (!quest) return false;
  Counter* progress = record->GetProperty(order);
  if (!progress || progress->Value() < quest->quest_value()) return false;

  using RewardType = Kestovar::Config::RewardType;
  // Entry i of all three lists describes one reward, so they are filled together or not at all.
  std::vector<int> types, idxs, values;
  const auto& rewardType = quest->reward_type();
  const auto& rewardIdx = quest->reward_idx();
  const auto& rewardValue = quest->reward_value();
  for (size_t i = 0; i < rewardType.size(); ++i) {
    // A row whose lists disagree in length pays what it fully names and says so.
    const bool hero = rewardType[i] == static_cast<int>(RewardType::Hero);
    // With three types but two values, the first two rewards are paid and the third is logged and
    // skipped. A hero needs just its value, so a short idx list does not stop it.
    if (i >= rewardValue.size() || (!hero && i >= rewardIdx.size())) {
      engine::Debug::LogError("QuestSystem.ClaimQuest: quest " + std::to_string(order) +
                              " has no reward idx or value at position " + std::to_string(i));
      continue;
    }
    if (hero) {
      // The hero is the value cell; its idx cell is not read.
      stage->AddHero(rewardValue[i], 1);
      continue;
    }
    types.push_back(rewardType[i]);
    idxs.push_back(rewardIdx[i]);
    values.push_back(rewardValue[i]);
  }

  // One quest coin is added to the goods: a quest with one such reward passes two entries. A quest
  // that grants only heroes leaves the lists empty and so gives no coin, effect or sound.
  if (!types.empty()) {
    types.push_back(static_cast<int>(RewardType::Item));
    idxs.push_back(static_cast<int>(Kestovar::Config::ItemID::QuestCoin));
    values.push_back(1);
    // Every entry is granted inside this call; only the icons fly later, so quitting before they
    // land loses nothing.
    if (auto* root = GameRoot::Instance()) {
      // The callback looks the screens up again when the effect calls it, as they may have closed
      // in the meantime.
      root->PlayMultiGoodsEffect(kRewardSpacing, types, idxs, values, [] {
        auto* game = GameRoot::Instance();
        auto* screens = game ? game->Find<Kestovar::UISystem>() : nullptr;
        auto* left = screens ? screens->GetUI<HUDLeft>() : nullptr;
        if (HUDPassComponent* pass = left ? left->PassComp() : nullptr) pass->PlaySliderAnim();
      });
    }
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(kClaimSound);
  }

  // The era is told of the clear while the record still stands on the claimed quest.
  if (stage->EraState) stage->EraState->QuestClear(1);
  // Moves the order on after the rewards are paid; through the subscription made in Create, this
  // also exchanges the feeds and the announcement for those of the next quest.
  record->NextQuest();
  // The new order and the rewards reach the file together.
  PlayerContext::RequestSave();
  return true;
}

// ---- The toast queue

void QuestSystem::AddQuestNoti(QuestNotiData notiData) {
  notiQueue.push_back(std::move(notiData));
  UpdateNoti();
}

void QuestSystem::UpdateNoti() {
  // Reached both when a toast is queued and when one has closed. showNoti lets a single toast
  // through, and the rest wait in order of arrival.
  if (notiQueue.empty()) {
    showNoti = false;
    return;
  }
  if (showNoti) return;
  // Without a screen manager (a game without screens) the toasts wait in the queue.
  auto* root = GameRoot::Instance();
  auto* screens = root ? root->Find<Kestovar::UISystem>() : nullptr;
  if (!screens) return;
  // Raised before the popup is opened, so announcements that arrive while it is still opening stay
  // in the queue.
  showNoti = true;
  QuestNotiData data = std::move(notiQueue.front());
  notiQueue.pop_front();
  // The popup and the frame wait can outlast this system. The callbacks check the expired pointer
  // before they touch any member.
  std::weak_ptr<int> alive = life_;
  screens->OpenUI<Kestovar::PopupToastQuestMessage>(
      [this, alive, data](Kestovar::PopupToastQuestMessage& toast) {
        toast.SetNoti(data.titleKey, data.prevValue, data.maxValue, data.type, [this, alive] {
          if (alive.expired()) return;
          showNoti = false;
          if (auto* r = GameRoot::Instance()) {
            // The next toast waits one frame instead of opening inside the closing one's callback.
            // If a new announcement opens a toast within that frame, showNoti is up again and this
            // call does nothing.
            r->WaitFrameAndCallback(1, [this, alive] {
              if (!alive.expired()) UpdateNoti();
            });
          }
        });
      });
}

// ---- Daily quests

void QuestSystem::AddDailyQuestValue(DailyQuestType type, int value) {
  // While daily quests are locked the value is dropped, and the same goes for a type that is not
  // among the record's daily quests.
  if (!DailyGateOpen()) return;
  auto record = Record();
  if (!record) return;
  auto* daily = record->GetDailyData(static_cast<int>(type));
  if (!daily) return;
  Grow(daily->prop, BigInteger(value));
  DailyDot();
}

void QuestSystem::SetDailyQuestSubscribe() {
  // Runs from Create and again whenever daily quests are drawn. Clearing first ends the feeds that
  // still hold the entries of the earlier draw.
  dailyDispos.Clear();
  auto record = Record();
  auto stage = Stage();
  // The record is required, but the stage may be missing: the cases that need it check for it, and
  // the others are still bound.
  if (!record) return;
  auto table = PlayerContext::Table<Kestovar::QuestDaily>();
  auto gate = [] { return DailyGateOpen(); };
  std::weak_ptr<StageData> weakStage = stage;
  for (const auto& [idx, entry] : record->DailyQuestValue) {
    if (!entry) continue;
    auto row = table ? table->GetData(idx) : nullptr;
    // Points at the counter inside the entry and keeps the entry alive for as long as a feed holds
    // it.
    CounterRef counter(entry, &entry->prop);
    // An entry without a table row has no target to announce, yet its feed below still counts.
    if (row) {
      const BigInteger target(row->quest_value());
      const std::string title = row->title();
      auto last = std::make_shared<BigInteger>(counter->Value());
      dailyDispos.Add(counter->Subscribe([this, last, target, title](const BigInteger& x) {
        // Announces the crossing alone. A daily quest that is already complete at binding stays
        // silent, unlike a main quest in OnChangeOrder, so binding again does not repeat its
        // toast.
        if (*last < target && x >= target) AddQuestNoti({title, *last, target, 1});
        *last = x;
      }));
    }
    switch (static_cast<DailyQuestType>(idx)) {
      case DailyQuestType::SP_ClearDailyQuest:
        if (gate()) {
          int received = 0;
          // Each claimed entry adds 1 and a null entry adds 0, so three entries with two claimed
          // give 2. The watcher above is attached by now, so reaching the target here announces
          // it.
          for (const auto& [other, value] : record->DailyQuestValue) received += value && value->receive;
          counter->Value(BigInteger(received));
        }
        break;
      case DailyQuestType::GetGem:
        if (auto* user = PlayerContext::UserData())
          dailyDispos.Add(AmountFeed(user->Cash, counter, true, gate, DailyDot));
        break;
      case DailyQuestType::GetEnergy:
        if (auto* mode = PlayerContext::Mode())
          dailyDispos.Add(AmountFeed(mode->Material(), counter, true, gate, DailyDot));
        break;
      case DailyQuestType::UnitUpgrade:
        if (stage && stage->UpgradeData) {
          // Takes LineLevelSum as its base, so a level counts for the day even while the barracks
          // of its line is closed.
          dailyDispos.Add(GainedLevelsFeed(
              stage->UpgradeData->ObserveLevelChange,
              [weakStage] {
                auto s = weakStage.lock();
                return s ? LineLevelSum(*s) : 0;
              },
              counter, gate, DailyDot));
        }
        break;
      case DailyQuestType::CreateUnit:
        if (stage) {
          dailyDispos.Add(stage->UnitList.Added().Subscribe([this, counter, gate](const auto&) {
            // The same flag that holds back the main quest counters applies here, so a skipped
            // unit counts nowhere.
            if (SkipCreateUnitQuest || !gate()) return;
            Grow(*counter, BigInteger(1));
            DailyDot();
          }));
        }
        break;
      // Passes gain as false: runes count when they are spent, while the gem and energy cases
      // above count what comes in.
      case DailyQuestType::UseRune:
        if (auto* user = PlayerContext::UserData())
          dailyDispos.Add(AmountFeed(user->Rune, counter, false, gate, DailyDot));
        break;
      // Kinds without a case get no feed here; their progress arrives through AddDailyQuestValue.
      default:
        break;
    }
  }
}
