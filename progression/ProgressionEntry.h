#pragma once
#include "core/GameEntry.h"

// The progression part of the game: quests, navigation, notifications, the quest guide,
// achievements and daily contents, and what the start-up and the frame work run in them.
namespace Kestovar::ProgressionEntry {
extern const GameEntry Folder;
extern const SystemEntry QuestSystem;
extern const SystemEntry NavigatorSystem;
extern const SystemEntry GameNotificationSystem;
extern const SystemEntry QuestGuideSystem;
extern const SystemEntry AchievementSystem;
extern const SystemEntry DailyContentsSystem;
}  // namespace Kestovar::ProgressionEntry
