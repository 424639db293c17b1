#pragma once
#include <memory>
#include <vector>

#include "data/player/NotificationCategory.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/Dictionary.h"

// The model behind every red dot: per category, a list of entries with an observable on flag. Game
// code re-evaluates a category (UpdateNotification) or switches an entry it fetched (GetData); the
// model also follows money, energy, runes, the era, research, the farm boost and the draw tickets,
// and every second the two time-driven categories.
class GameNotificationSystem {
 public:
  using NotificationCategory = ::NotificationCategory;
  enum class NotificationType : int { Once = 0, Passive = 1 };

  class NotificationData {
   public:
    NotificationData(NotificationCategory category, int targetIdx, int targetSubIdx)
        : category(category), targetIdx(targetIdx), targetSubIdx(targetSubIdx) {}
    NotificationType type = NotificationType::Passive;
    NotificationCategory category;
    int targetIdx;
    int targetSubIdx;
    engine::rx::ReactiveProperty<bool> on{false};
  };
  using NotificationList = std::vector<std::unique_ptr<NotificationData>>;

  virtual ~GameNotificationSystem() = default;

  // Rebuilds the model: fresh entries for every category, the evaluations, the self-subscriptions,
  // the ticket subscriptions and the one-second interval. Announces the rebuild afterwards.
  virtual void Create();
  // The first entry of the category with both target indexes, or none.
  NotificationData* GetData(NotificationCategory key, int targetIdx, int targetSubIdx) const;
  // The category's entries, or none.
  const NotificationList* GetDataList(NotificationCategory key) const;
  // Re-evaluates a category from the player's data; nothing before the first Create.
  virtual void UpdateNotification(NotificationCategory category);
  // Only for HeroOnChange: that hero's entry follows HeroData::CanUpgrade.
  virtual void UpdateNotificationData(NotificationCategory category, int targetIndex);
  // The first entry of the category with that target (sub-index not compared) takes the value.
  void ChangeOnceNotification(NotificationCategory category, bool value, int targetIdx);
  // One tick of the one-second interval.
  void UpdateTimeNoti();

  void OnChangeMoney();
  void OnChangeResearch();
  void OnChangeEra();
  void OnChangeMaterial();
  void OnChangeRune();
  void OnChangeGachaTicket();
  void OnChangeMoneyBoost(bool isBoost);

  // Counts the rebuilds; holders of entries (the badges) fetch them again on each change.
  engine::rx::ReactiveProperty<int> createCount{0};

 protected:
  engine::Dictionary<int, NotificationList> notifications;
  engine::rx::CompositeDisposable disposables;

 private:
  NotificationData* Whole(NotificationCategory category) const { return GetData(category, -1, -1); }
  void SubscribeTicket(int itemId);
};
