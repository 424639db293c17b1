#include "progression/ProgressionEntry.h"

#include "core/GameRoot.h"
#include "progression/AchievementSystem.h"
#include "progression/DailyContentsSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/NavigatorSystem.h"
#include "progression/QuestGuideSystem.h"
#include "progression/QuestSystem.h"

namespace ProgressionEntry {
namespace {

void InstallHooks(GameRoot& root) {
  root.Provide("QuestSystem.Create", [&root] { root.QuestSystem().Create(); });
  root.Provide("QuestSystem.Init", [&root] { root.QuestSystem().Init(); });
  root.Provide("GameNotificationSystem.Create", [&root] { root.GameNotification().Create(); });
  root.Provide("QuestGuideSystem.Update", [&root] { root.GuideSystem().Update(); });
  root.Provide("AchievementSystem.Init", [&root] { root.AchievementSystem().Init(); });
  root.Provide("AchievementSystem.UpdateOneSecouds",
               [&root] { root.AchievementSystem().UpdateOneSecouds(); });
  root.Provide("DailyContentsSystem.Init", [&root] { root.DailyContentsSystem().Init(); });
  root.Provide("DailyContentsSystem.UpdateOneSecouds",
               [&root] { root.DailyContentsSystem().UpdateOneSecouds(); });
}

}  // namespace

const GameEntry Folder{"progression", nullptr, nullptr, &InstallHooks};
const SystemEntry QuestSystem{"QuestSystem", [](GameRoot& root) { root.Make<::QuestSystem>(); }};
const SystemEntry NavigatorSystem{"NavigatorSystem", [](GameRoot& root) { root.Make<::NavigatorSystem>(); }};
const SystemEntry GameNotificationSystem{"GameNotificationSystem",
                                         [](GameRoot& root) { root.Make<::GameNotificationSystem>(); }};
const SystemEntry QuestGuideSystem{"QuestGuideSystem",
                                   [](GameRoot& root) { root.Make<::QuestGuideSystem>(); }};
const SystemEntry AchievementSystem{"AchievementSystem",
                                    [](GameRoot& root) { root.Make<::AchievementSystem>(); }};
const SystemEntry DailyContentsSystem{"DailyContentsSystem",
                                      [](GameRoot& root) { root.Make<::DailyContentsSystem>(); }};

}  // namespace ProgressionEntry
