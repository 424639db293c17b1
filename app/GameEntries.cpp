/*
 * Builds the single ordered list the start-up works from: first the folders' entries, then the
 * systems. Position is meaningful in both parts, so a new entry goes after those it depends on and
 * not simply at the end.
 */
#include "app/GameEntries.h"

#include "battle/BattleEntry.h"
#include "battle_screens/BattleScreensEntry.h"
#include "core/CoreEntry.h"
#include "core/GameEntry.h"
#include "heroes_shop/HeroesShopEntry.h"
#include "platform/PlatformEntry.h"
#include "progression/ProgressionEntry.h"
#include "screens/ScreensEntry.h"
#include "tutorial/TutorialEntry.h"
#include "ui/UIEntry.h"
#include "village/VillageEntry.h"

namespace Kestovar::app {

const GameEntries& ShippedEntries() {
  // Built on the first call and shared by reference from then on. Copying the entries at that
  // point, not while globals are being initialised, matters because they are objects defined in
  // other source files, whose initialisation order relative to this one is not fixed.
  static const GameEntries entries{
      // Assets, root objects and hooks, from the foundation up.
      {CoreEntry::Folder, UIEntry::Folder, VillageEntry::Folder, ScreensEntry::Folder, BattleEntry::Folder,
       BattleScreensEntry::Folder, HeroesShopEntry::Folder, ProgressionEntry::Folder, TutorialEntry::Folder,
       PlatformEntry::Folder},
      // The systems in the order they depend on each other.
      {
          UIEntry::UISystem,
          CoreEntry::UserDataSystem,
          VillageEntry::InGameSystem,
          VillageEntry::MiniGameSystem,
          CoreEntry::EffectSystem,
          CoreEntry::TimeSystem,
          CoreEntry::TimerSystem,
          CoreEntry::BuffSystem,
          ProgressionEntry::QuestSystem,
          HeroesShopEntry::FlyADSystem,
          HeroesShopEntry::ShopSystem,
          HeroesShopEntry::BoostSystem,
          ProgressionEntry::NavigatorSystem,
          ProgressionEntry::GameNotificationSystem,
          PlatformEntry::PluginSystem,
          TutorialEntry::TutorialSystem,
          HeroesShopEntry::FeverSystem,
          ProgressionEntry::QuestGuideSystem,
          ProgressionEntry::AchievementSystem,
          ProgressionEntry::DailyContentsSystem,
          CoreEntry::SceneSystem,
      }};
  return entries;
}

}  // namespace Kestovar::app
