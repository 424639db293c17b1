#include "progression/QuestSystem.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "progression/GameNotificationSystem.h"

void QuestSystem::AddDailyQuestValue(DailyQuestType type, int value) {
  if (!ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::EraOpenTuto)) return;
  auto* mode = Kestovar::PlayerContext::Mode();
  if (!mode || !mode->QuestData()) return;
  auto* daily = mode->QuestData()->GetDailyData(static_cast<int>(type));
  if (!daily) return;
  daily->prop.Value(daily->prop.Value() + engine::BigInteger(value));
  if (auto* root = GameRoot::Instance()) {
    root->GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::DailyQuest);
  }
}

// The main-quest trackers come with the quest screens.
void QuestSystem::Create() { SetDailyQuestSubscribe(); }

// The trackers come with the quest screens.
void QuestSystem::SetDailyQuestSubscribe() {}
