#include "core/GameRoot.h"

#include "core/BuffSystem.h"
#include "core/EffectSystem.h"
#include "core/SceneSystem.h"
#include "core/TimeSystem.h"
#include "core/TimerSystem.h"
#include "data/player/UserDataSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/QuestSystem.h"
#include "tutorial/TutorialSystem.h"
#include "village/InGameSystem.h"

namespace {
GameRoot* registered = nullptr;
}

GameRoot::GameRoot()
    : mUserData(std::make_unique<::UserDataSystem>()),
      mInGameSystem(std::make_unique<::InGameSystem>()),
      mTimerSystem(std::make_unique<::TimerSystem>()),
      mQuestSystem(std::make_unique<::QuestSystem>()),
      mShopSystem(std::make_unique<::ShopSystem>()),
      mGameNotification(std::make_unique<::GameNotificationSystem>()),
      mPluginSystem(std::make_unique<::PluginSystem>()),
      mTutorialSystem(std::make_unique<::TutorialSystem>()),
      mEffectSystem(std::make_unique<::EffectSystem>()),
      mTimeSystem(std::make_unique<::TimeSystem>()),
      mBuffSystem(std::make_unique<::BuffSystem>()),
      mSceneSystem(std::make_unique<::SceneSystem>()) {
  // A load empties the effect pools half a second after it completes.
  mSceneSystem->effectSystem = mEffectSystem.get();
  if (!registered) registered = this;
}

GameRoot::~GameRoot() {
  if (registered == this) registered = nullptr;
}

GameRoot* GameRoot::Instance() {
  return registered;
}

void GameRoot::QuestSystem(std::unique_ptr<::QuestSystem> system) {
  if (system) mQuestSystem = std::move(system);
}
void GameRoot::GameNotification(std::unique_ptr<::GameNotificationSystem> system) {
  if (system) mGameNotification = std::move(system);
}
void GameRoot::TutorialSystem(std::unique_ptr<::TutorialSystem> system) {
  if (system) mTutorialSystem = std::move(system);
}

engine::Vector3 GameRoot::GetRewardEndPos(int rewardType, int rewardIdx, bool ispopup) const {
  // The top bar's counters and the pager's tabs are the landing places; until they exist nothing
  // has one.
  (void)rewardType;
  (void)rewardIdx;
  (void)ispopup;
  return engine::Vector3{0, 0, 0};
}
