/*
 * Connects the progression systems to the game root. The exported entries hold asset registration,
 * hook installation and a maker for each system, and they build nothing until a root or a catalog
 * is passed to them. InstallHooks hands the root named steps that call a system's Create, Init,
 * Update or once-a-second work, while WireRecords forwards the player records' signals to
 * whichever root is registered when a signal fires. Systems are looked up inside the lambdas, so
 * hooks can be installed before the systems exist.
 */
#include "progression/ProgressionEntry.h"

#include "core/GameRoot.h"
#include "data/player/PlayerSignals.h"
#include "progression/AchievementSystem.h"
#include "progression/DailyContentsSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/NavigatorSystem.h"
#include "progression/PopupAchievement.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupPremiumPack.h"
#include "progression/PopupPremiumPass.h"
#include "progression/PopupQuestDaily.h"
#include "progression/PopupquestDetail.h"
#include "progression/QuestGuideSystem.h"
#include "progression/QuestSystem.h"

using Kestovar::SystemEntry;

namespace Kestovar::ProgressionEntry {
namespace {

// What the player records announce and ask reaches this folder's systems through the registered
// root when it happens, so the connections are made once for the whole run.
void WireRecords() {
  // InstallHooks runs for a given root, but the signals are shared by the whole process. Without
  // this flag a second root would connect the listeners again, and one counted daily step would be
  // added twice.
  static bool wired = false;
  if (wired) return;
  wired = true;
  // The root is asked for at the moment of the signal instead of being captured, so a replaced
  // root is followed and a signal without a root is dropped.
  PlayerSignals::RedDotChanged.AddListener([](NotificationCategory category) {
    if (auto* root = GameRoot::Instance()) root->GameNotification().UpdateNotification(category);
  });
  PlayerSignals::RedDotEntryChanged.AddListener([](NotificationCategory category, int target) {
    if (auto* root = GameRoot::Instance()) root->GameNotification().UpdateNotificationData(category, target);
  });
  // Switches on an entry that already exists, without a recalculation of its category; a target
  // that has no entry is ignored.
  PlayerSignals::RedDotEntryLit.AddListener([](NotificationCategory category, int target) {
    auto* root = GameRoot::Instance();
    auto* entry = root ? root->GameNotification().GetData(category, target, -1) : nullptr;
    if (entry) entry->on.Value(true);
  });
  PlayerSignals::DailyQuestCounted.AddListener([](DailyQuestType type, int value) {
    if (auto* root = GameRoot::Instance()) root->QuestSystem().AddDailyQuestValue(type, value);
  });
  PlayerSignals::DailyQuestsDrawn.AddListener([] {
    if (auto* root = GameRoot::Instance()) root->QuestSystem().SetDailyQuestSubscribe();
  });
  PlayerSignals::CreateUnitQuestSkipped.AddListener([](bool skip) {
    if (auto* root = GameRoot::Instance()) root->QuestSystem().SkipCreateUnitQuest = skip;
  });
}

void InstallHooks(GameRoot& root) {
  WireRecords();
  // A target without an entry reads as not lit. The captured reference is to the very root that
  // holds this hook.
  root.redDotLit = [&root](NotificationCategory category, int target) {
    auto* entry = root.GameNotification().GetData(category, target, -1);
    return entry && entry->on.Value();
  };
  // The strings are the keys these steps are stored under, spelling included, so a key changes
  // together with the code that asks for it.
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

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  PopupAttendanceSystem::RegisterAssets(catalog);
  PopupQuestDaily::RegisterAssets(catalog);
  PopupPremiumPass::RegisterAssets(catalog);
  PopupPremiumPack::RegisterAssets(catalog);
  QuestGuideSystem::RegisterAssets(catalog);
  PopupAchievement::RegisterAssets(catalog);
  PopupquestDetail::RegisterAssets(catalog);
}

}  // namespace

// The third slot stays empty: this folder supplies asset registration and hooks.
const GameEntry Folder{"progression", &RegisterAssets, nullptr, &InstallHooks};
// The leading :: is needed because, inside this namespace, the plain name already means the entry
// being defined and not the class. The extern declarations in the header give these constants
// external linkage, which const alone would not.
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

}  // namespace Kestovar::ProgressionEntry
