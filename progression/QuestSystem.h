#pragma once
#include <deque>
#include <memory>
#include <string>

#include "data/player/DailyQuestType.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/system/BigInteger.h"
#include "progression/QuestType.h"

namespace engine::rx {
template <class T>
class ReactiveProperty;
}  // namespace engine::rx
namespace Kestovar {
class QuestData;
class QuestBasicData;
}  // namespace Kestovar

// The main-quest chain and today's daily quests: the subscriptions that turn the player's actions
// into quest counters, the gate that allows counting, and the quest-complete toasts, shown one at a
// time. The counters themselves live in the player's QuestData record.
class QuestSystem {
 public:
  // One queued quest-complete toast.
  struct QuestNotiData {
    std::string titleKey;
    // The counter before the change that completed the quest; the gauge starts there.
    engine::BigInteger prevValue;
    engine::BigInteger maxValue;
    // 1 (restarted) or 2 (accumulated) for a main quest, always 1 for a daily quest.
    int type = 1;
  };

  QuestSystem() = default;
  QuestSystem(const QuestSystem&) = delete;
  QuestSystem& operator=(const QuestSystem&) = delete;
  virtual ~QuestSystem();

  // Feeds of the accumulated counters.
  engine::rx::CompositeDisposable accDispos;
  // Feeds of the current quest's own counter and its completion watcher.
  engine::rx::CompositeDisposable noneAccDispos;
  // Feeds and completion watchers of the daily quests.
  engine::rx::CompositeDisposable dailyDispos;
  // While true, units added to the army are not counted (survivors put back after a battle).
  bool SkipCreateUnitQuest = false;
  // A quest toast is on screen.
  bool showNoti = false;
  std::deque<QuestNotiData> notiQueue;
  // The row of the current order; none once the chain is finished.
  std::shared_ptr<Kestovar::QuestData> curQuestTd;

  virtual void Init() {}
  // Binds the quest tracking to the current player record.
  virtual void Create();
  void ClearQuest();
  // Counting is allowed: a current quest whose era is reached, with the unit upgrades open.
  bool IsQuestRunning() const;
  void OnChangeOrder(int order);
  void SetMainQuestSubscribe();
  void SetNoneAccQuestSubscribe(const Kestovar::QuestBasicData& basic, const Kestovar::QuestData& quest);

  // Counts an action no subscription sees (a hero drawn) for a current quest of that type. No gate.
  virtual void AddActiveQuestValue(QuestType questType, int value, bool notiImmediately);
  // One rewarded advertisement watched, for a current WatchAds quest whose era is reached.
  virtual void AddRewardAdsCount();

  // Claims the quest of that order when it is the current one and its counter has reached the
  // target: hero cards at once, every other reward and one quest coin granted now and flying to the
  // HUD 0.2 s apart, one pass step, the next quest, a deferred save. False, and nothing changed,
  // otherwise (a second tap on a claim button, a finished chain).
  virtual bool ClaimQuest(int order);

  void AddQuestNoti(QuestNotiData notiData);
  // Shows the next queued toast unless one is on screen.
  virtual void UpdateNoti();

  // Adds to today's counter of that kind, when daily quests are open and one was drawn today.
  virtual void AddDailyQuestValue(DailyQuestType type, int value);
  // Rebuilds the feeds and completion watchers of today's daily quests.
  virtual void SetDailyQuestSubscribe();

 private:
  // The counter the current quest is measured by; none without a current quest or its basic row.
  engine::rx::ReactiveProperty<engine::BigInteger>* CurrentCounter() const;

  // The subscription to the current order. One per Create: binding the same record again replaces
  // it instead of adding a second one that would announce every quest twice.
  engine::rx::Disposable orderDispos_;
  // Lets a toast's end action and the frame wait after it know that this system is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
