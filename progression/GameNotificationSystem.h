#pragma once
#include <memory>
#include <vector>

#include "data/player/NotificationCategory.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/Dictionary.h"

// The model behind every red dot: per category, a list of entries with an observable on flag.
// The category rules and the system's own subscriptions come with the red-dot screens; here are
// the entries, their look-up and the rules the player records rely on.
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

  virtual ~GameNotificationSystem() = default;

  // Rebuilds the entries: one whole-category entry per category, one per hero for the hero
  // categories, and the two ticket entries of the gacha categories.
  virtual void Create();
  // The first entry of the category with both target indexes, or none.
  NotificationData* GetData(NotificationCategory key, int targetIdx, int targetSubIdx) const;
  // Re-evaluates a category from the player's data; nothing before the first Create.
  virtual void UpdateNotification(NotificationCategory category);
  // Only for HeroOnChange: that hero's entry follows HeroData::CanUpgrade.
  virtual void UpdateNotificationData(NotificationCategory category, int targetIndex);

 protected:
  engine::Dictionary<int, std::vector<std::unique_ptr<NotificationData>>> notifications;
};
