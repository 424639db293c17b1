#include "platform/PlatformEntry.h"

#include <functional>
#include <utility>

#include "core/GameRoot.h"
#include "platform/KestovarNative.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/KvMaxProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "platform/KvRemoteProp.h"
#include "platform/LocalNotification.h"
#include "platform/PluginSystem.h"
#include "ui/popups/PopupOfflineReward.h"

namespace PlatformEntry {
namespace {

void InstallHooks(GameRoot& root) {
  root.Provide("PluginSystem.Init", [&root] { root.PluginSystem().Init(); });
  root.Provide("InitPlatformLogin", [&root] { root.PluginSystem().LoginProp().InitPlatformLogin(); });
  root.Provide("PluginSystem.InitMax", [&root] { root.PluginSystem().InitMax(); });
  root.Provide("launch", [&root] {
    root.PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, "launch", {});
  });
  root.Provide("PluginSystem.Update", [&root] { root.PluginSystem().Update(); });
  root.Provide("PluginSystem.OnApplicationPause", [&root] { root.PluginSystem().OnApplicationPause(true); });
  root.Provide("KestovarNative.Exit", [] { KestovarNative::Exit(); });
  root.Provide("LocalNotification.AllClearNotification", [] { LocalNotification::AllClearNotification(); });
  root.remoteFetcher = [] { return KvRemoteProp::FetchRemote(); };
  root.localeCode = [] { return KestovarNative::getLocaleCode(); };
  // The offline-earnings popup doubles its offer through the facade's rewarded advertisement.
  Kestovar::PopupOfflineReward::RewardedAdService() = [](int adRewardType, std::function<void(bool)> onResult) {
    auto* current = GameRoot::Instance();
    if (!current) {
      if (onResult) onResult(false);
      return;
    }
    current->PluginSystem().ADProp().ShowRewardAD(static_cast<KvMaxProp::AdRewardType>(adRewardType),
                                                  std::move(onResult));
  };
}

}  // namespace

const GameEntry Folder{"platform", nullptr, nullptr, &InstallHooks};
const SystemEntry PluginSystem{"PluginSystem", [](GameRoot& root) { root.Make<::PluginSystem>(); }};

}  // namespace PlatformEntry
