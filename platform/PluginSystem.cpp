#include "platform/PluginSystem.h"

#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/KvPlatformLoginProp.h"

PluginSystem::PluginSystem()
    : analyticsProp_(std::make_unique<KvAnalyticsProp>()),
      loginProp_(std::make_unique<KvPlatformLoginProp>()) {}
PluginSystem::~PluginSystem() = default;

// The review, performance, push and social clients are wired in with the platform services; the
// advertisements start here already.
void PluginSystem::Init() { InitMax(); }

void PluginSystem::InitMax(std::function<void()> InitAction) {
  if (!maxInitialised) {
    maxInitialised = true;
    return;
  }
  if (InitAction) InitAction();
}

void PluginSystem::Update() { loginProp_->Update(); }

void PluginSystem::OnApplicationPause(bool pause) {
  if (!pause) return;
  auto* user = Kestovar::PlayerContext::UserData();
  if (!user) return;
  if (auto* mode = Kestovar::PlayerContext::Mode()) mode->LastLoginTime(TimeSystem::GetCurTime());
  // The running battle's army and the local notifications come with their own subsystems.
  user->Save(true);
}
