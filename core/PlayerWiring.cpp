/*
 * Gives the player records two links to the running game. Hooks answer questions the records ask
 * and return a value; PlayerSignals carry announcements one way into notifications, quests, the
 * village, the shop, the treasure timer, sound and analytics. No lambda here captures anything:
 * each looks its target up again through Root() or the village helpers at the moment it runs. That
 * lets the wiring happen before a root or village exists and keeps it valid when one is replaced.
 * A missing target turns a question into null or false and an announcement into nothing.
 */
#include "core/PlayerWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "core/TimerSystem.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/player/UserDataSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/QuestSystem.h"
#include "tutorial/TutorialSystem.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

GameRoot* Root() { return GameRoot::Instance(); }

// The village mode with its stage loaded; none otherwise.
std::shared_ptr<InGameTycoon> LoadedVillage() {
  // The stage is tested here so that callers may dereference curInGameStage without a check of
  // their own. The shared pointer also keeps the village alive while the caller works with it.
  auto* root = Root();
  auto village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  return village && village->curInGameStage ? village : nullptr;
}

// The gathering ground of the village army; none without a village.
std::shared_ptr<InGameBarracksEnd> VillageGround() {
  auto village = LoadedVillage();
  return village ? village->curInGameStage->barracksEnd : nullptr;
}

// The gathering ground of the subjugation army; none without a village.
std::shared_ptr<InGameBarracksSubjugationEnd> SubjugationGround() {
  auto village = LoadedVillage();
  return village ? village->curInGameStage->barracksSubjEnd : nullptr;
}

// Assigning a hook replaces the previous answer, so this step could be repeated without effect,
// unlike the listeners below, which add up.
void AnswerHooks() {
  auto& hooks = PlayerContext::hooks();
  hooks.userData = []() -> UserDataSystem* {
    auto* root = Root();
    return root ? &root->UserData() : nullptr;
  };
  // False covers both a ground whose check fails and no village at all; the caller cannot tell the
  // two apart from this answer.
  hooks.villageGroundHasRoom = [] {
    auto ground = VillageGround();
    return ground && ground->CheckGroundUnit();
  };
  // Separates "no ground" from "no room" for the subjugation army, since the room hook below
  // answers false to both.
  hooks.subjugationGroundExists = [] { return SubjugationGround() != nullptr; };
  hooks.subjugationGroundHasRoom = [] {
    auto ground = SubjugationGround();
    return ground && ground->CheckGroundUnit();
  };
  hooks.tutorialActive = [](const std::string& key) {
    auto* root = Root();
    return root && root->TutorialSystem().IsActive(key);
  };
  hooks.premiumPass = [] {
    auto* root = Root();
    return root && root->ShopSystem().premiumPass;
  };
}

void ListenToRedDots() {
  PlayerSignals::RedDotChanged.AddListener([](NotificationCategory category) {
    if (auto* root = Root()) root->GameNotification().UpdateNotification(category);
  });
  PlayerSignals::RedDotEntryChanged.AddListener([](NotificationCategory category, int target) {
    if (auto* root = Root()) root->GameNotification().UpdateNotificationData(category, target);
  });
  // Switches on an entry that the lookup finds. When the lookup gives null the signal is dropped,
  // and nothing here switches an entry off again.
  PlayerSignals::RedDotEntryLit.AddListener([](NotificationCategory category, int target) {
    auto* root = Root();
    auto* entry = root ? root->GameNotification().GetData(category, target, -1) : nullptr;
    if (entry) entry->on.Value(true);
  });
}

void ListenToQuests() {
  PlayerSignals::DailyQuestCounted.AddListener([](DailyQuestType type, int value) {
    if (auto* root = Root()) root->QuestSystem().AddDailyQuestValue(type, value);
  });
  PlayerSignals::DailyQuestsDrawn.AddListener([] {
    if (auto* root = Root()) root->QuestSystem().SetDailyQuestSubscribe();
  });
  // Stores the flag as sent, so a later signal with false lifts the skip.
  PlayerSignals::CreateUnitQuestSkipped.AddListener([](bool skip) {
    if (auto* root = Root()) root->QuestSystem().SkipCreateUnitQuest = skip;
  });
}

void ListenToVillage() {
  // Without a loaded village the whole reaction is skipped, sound included. The pool check follows
  // the opening because reserves grow with the number of barracks: an ObjectPool wants five idle
  // instances for each, so going from 2 to 3 raises its reserve from 10 to 15, and a pool below
  // that starts a batch of 12.
  PlayerSignals::BarracksOpened.AddListener([](int order) {
    auto village = LoadedVillage();
    if (!village) return;
    village->curInGameStage->OpenBarracks(order, false);
    village->CheckPoolSize();
    if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance()) {
      sound->PlaySound("effect_vorel_open");
    }
  });
  PlayerSignals::IdleHeroChecked.AddListener([](bool idle) {
    if (auto ground = VillageGround()) ground->SlotRedDotCheck(idle);
  });
  PlayerSignals::UnitLineUpgraded.AddListener([](int uid) {
    if (auto ground = VillageGround()) ground->UpgradeUnit(uid);
  });
}

void ListenToShopClockAndAnalytics() {
  PlayerSignals::DailyProductsShort.AddListener([] {
    if (auto* root = Root()) root->ShopSystem().ResetDailyProduct();
  });
  // The new action takes the place of the one held before; actions do not accumulate.
  PlayerSignals::TreasureTimerChanged.AddListener([](const std::function<void()>& action) {
    if (auto* root = Root()) root->TimerSystem().TreasureTimer = action;
  });
  using Params = std::vector<KvParameter>;
  PlayerSignals::AnalyticsEvent.AddListener([](const std::string& name, const Params& args) {
    if (auto* root = Root()) root->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, name, args);
  });
}

}  // namespace

void WirePlayerRecords() {
  // Listeners are added and never removed here, so a second pass would make each signal act twice,
  // for example counting one daily quest step as two. The flag is set before the wiring starts, so
  // a nested call returns at once too.
  static bool wired = false;
  if (wired) return;
  wired = true;
  AnswerHooks();
  ListenToRedDots();
  ListenToQuests();
  ListenToVillage();
  ListenToShopClockAndAnalytics();
}
