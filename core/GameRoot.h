#pragma once
#include <memory>

#include "engine/system/Vector3.h"

#include "core/GameType.h"

class UserDataSystem;
class InGameSystem;
class TimerSystem;
class QuestSystem;
class ShopSystem;
class GameNotificationSystem;
class PluginSystem;
class TutorialSystem;
class EffectSystem;
class TimeSystem;
class BuffSystem;
class SceneSystem;

// The one root of the run: owns every game system and is how the parts of the game reach each
// other. The first root made registers itself; it unregisters when destroyed.
class GameRoot {
 public:
  GameRoot();
  ~GameRoot();
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // The registered root; none when no root exists.
  static GameRoot* Instance();

  ::UserDataSystem& UserData() const { return *mUserData; }
  ::InGameSystem& InGameSystem() const { return *mInGameSystem; }
  ::TimerSystem& TimerSystem() const { return *mTimerSystem; }
  ::QuestSystem& QuestSystem() const { return *mQuestSystem; }
  ::ShopSystem& ShopSystem() const { return *mShopSystem; }
  ::GameNotificationSystem& GameNotification() const { return *mGameNotification; }
  ::PluginSystem& PluginSystem() const { return *mPluginSystem; }
  ::TutorialSystem& TutorialSystem() const { return *mTutorialSystem; }
  ::EffectSystem& EffectSystem() const { return *mEffectSystem; }
  ::TimeSystem& TimeSystem() const { return *mTimeSystem; }
  ::BuffSystem& BuffSystem() const { return *mBuffSystem; }
  ::SceneSystem& SceneSystem() const { return *mSceneSystem; }

  // The current game mode.
  GameType CurGameType = GameType::None;

  // Where a flying reward of that kind lands (world position); the zero vector when it has no
  // landing place. ispopup is not read.
  engine::Vector3 GetRewardEndPos(int rewardType, int rewardIdx, bool ispopup) const;

  // Replace a system (tests put recording doubles in).
  void QuestSystem(std::unique_ptr<::QuestSystem> system);
  void GameNotification(std::unique_ptr<::GameNotificationSystem> system);
  void TutorialSystem(std::unique_ptr<::TutorialSystem> system);

 private:
  std::unique_ptr<::UserDataSystem> mUserData;
  std::unique_ptr<::InGameSystem> mInGameSystem;
  std::unique_ptr<::TimerSystem> mTimerSystem;
  std::unique_ptr<::QuestSystem> mQuestSystem;
  std::unique_ptr<::ShopSystem> mShopSystem;
  std::unique_ptr<::GameNotificationSystem> mGameNotification;
  std::unique_ptr<::PluginSystem> mPluginSystem;
  std::unique_ptr<::TutorialSystem> mTutorialSystem;
  std::unique_ptr<::EffectSystem> mEffectSystem;
  std::unique_ptr<::TimeSystem> mTimeSystem;
  std::unique_ptr<::BuffSystem> mBuffSystem;
  std::unique_ptr<::SceneSystem> mSceneSystem;
};
