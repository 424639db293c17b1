#include "data/player/PlayerContext.h"

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Define.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"

GameRoot* PlayerContext::Root() { return GameRoot::Instance(); }

UserDataSystem* PlayerContext::UserData() {
  auto* root = Root();
  return root ? &root->UserData() : nullptr;
}

IUserDataMode* PlayerContext::Mode() {
  auto* userData = UserData();
  return userData ? userData->CurMode.get() : nullptr;
}

StageData* PlayerContext::Stage() {
  auto* mode = Mode();
  return mode ? mode->StageData().get() : nullptr;
}

GameNotificationSystem* PlayerContext::Notifications() {
  auto* root = Root();
  return root ? &root->GameNotification() : nullptr;
}

int PlayerContext::Define(std::string_view key) {
  auto table = Table<Kestovar::Define>();
  auto row = table ? table->GetData(std::string(key)) : nullptr;
  return row ? row->value() : 0;
}

void PlayerContext::RequestSave() {
  if (auto* userData = UserData()) userData->Save(false);
}

void PlayerContext::SendEvent(const std::string& eventName, const std::vector<KvParameter>& args) {
  if (auto* root = Root()) root->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, eventName, args);
}

int PlayerContext::LastPlayMainStageNum() {
  auto* stage = Stage();
  return stage ? stage->GetLastPlayMainStage()->stageNum : 1;
}
