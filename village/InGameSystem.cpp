#include "village/InGameSystem.h"

#include <memory>
#include <string>

#include "core/BuffSystem.h"
#include "core/GameRoot.h"
#include "core/SceneSystem.h"
#include "data/player/BarracksData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "engine/platform/Preferences.h"
#include "progression/GameNotificationSystem.h"
#include "progression/NavigatorSystem.h"
#include "progression/QuestSystem.h"
#include "screens/Loading.h"
#include "tutorial/TutorialSystem.h"

using Kestovar::PlayerContext;

namespace {
void WriteStageClearTime() {
  engine::Preferences::SetString("save_stage_clear_time", std::to_string(TimeSystem::GetCurTime().Ticks()));
}
}  // namespace

void InGameSystem::ChangeMode(GameType type, std::function<void()> action) {
  auto* root = GameRoot::Instance();
  if (!root) return;
  if (auto* loading = root->Loading.get()) {
    if (!root->TutorialSystem().IsClearTuto("1"))
      loading->ShowBlack();
    else
      loading->Show();
  }
  root->SceneSystem().ChangeScene(type, [this, action = std::move(action)] {
    isFirstInit = false;
    if (action) action();
  });
}

void InGameSystem::NextGameStage(int) {
  auto* root = GameRoot::Instance();
  auto* user = PlayerContext::UserData();
  auto* mode = PlayerContext::Mode();
  if (!root || !user || !mode || !mode->StageData()) return;
  user->Save(true);
  CurInGame.reset();
  WriteStageClearTime();
  auto& stage = *mode->StageData();
  stage.ClearUnit();
  if (auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>()) {
    for (const auto& row : barracks->DataList())
      if (row && !stage.BarracksState.contains(row->idx()))
        stage.BarracksState.emplace(row->idx(), std::make_shared<BarracksData>(row->idx(), row->order() == 0));
  }
  // The hero and research records of a new game come with the village and hero screens.
  if (stage.UpgradeData) stage.UpgradeData->Init();
  if (mode->QuestData()) mode->QuestData()->Init();
  if (mode->FlyAdsData()) mode->FlyAdsData()->Init();
  stage.Init();
  root->BuffSystem().Create();
  root->QuestSystem().Create();
  root->GameNotification().Create();
  root->NavigatorSystem().ClearTargets();
  root->TutorialSystem().ClearRegisiter();
  mode->Money().Value(engine::BigInteger(0));
  mode->Material().Value(0);
  user->Cash.Value(0);
  user->Rune.Value(engine::BigInteger(0));
  user->Save(false);
}

void InGameSystem::InitPopups() {
  auto* root = GameRoot::Instance();
  if (root && !root->TutorialSystem().IsClearTuto("1")) WriteStageClearTime();
  if (root) root->checkOfflineReward = false;
}
