#include "data/player/PlayerContext.h"

#include "data/player/IUserDataMode.h"
#include "data/player/PlayerSignals.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Define.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerSignals;

PlayerContext::Hooks& PlayerContext::hooks() {
  static Hooks s_hooks;
  return s_hooks;
}

UserDataSystem* PlayerContext::UserData() {
  const auto& source = hooks().userData;
  return source ? source() : nullptr;
}

IUserDataMode* PlayerContext::Mode() {
  auto* userData = UserData();
  return userData ? userData->CurMode.get() : nullptr;
}

StageData* PlayerContext::Stage() {
  auto* mode = Mode();
  return mode ? mode->StageData().get() : nullptr;
}

int PlayerContext::Define(std::string_view key) {
  auto table = Table<Kestovar::Define>();
  if (!table) return 0;
  // The table is keyed by strings; one buffer per thread keeps a lookup from allocating a key (the
  // names are longer than a short string holds, and records ask at every construction).
  thread_local std::string lookup;
  lookup.assign(key);
  auto row = table->GetData(lookup);
  return row ? row->value() : 0;
}

void PlayerContext::RequestSave() {
  if (auto* userData = UserData()) userData->Save(false);
}

void PlayerContext::SendEvent(const std::string& eventName, const std::vector<KvParameter>& args) {
  PlayerSignals::AnalyticsEvent.Invoke(eventName, args);
}

int PlayerContext::LastPlayMainStageNum() {
  auto* stage = Stage();
  return stage ? stage->GetLastPlayMainStage()->stageNum : 1;
}
