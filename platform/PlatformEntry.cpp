#include "platform/PlatformEntry.h"

#include <functional>
#include <utility>

#include "core/DeveloperTools.h"
#include "core/GameRoot.h"
#include "data/player/PlayerSignals.h"
#include "platform/CheatWindow.h"
#include "platform/GestureDetector.h"
#include "platform/KestovarNative.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/KvMaxProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "platform/KvRemoteProp.h"
#include "platform/LocalNotification.h"
#include "platform/PluginSystem.h"
#include "ui/popups/PopupOfflineReward.h"

namespace Kestovar::PlatformEntry {
namespace {

// What the player records announce and ask reaches this folder's systems through the registered
// root when it happens, so the connections are made once for the whole run.
void WireRecords() {
  static bool wired = false;
  if (wired) return;
  wired = true;
  using Params = std::vector<KvParameter>;
  PlayerSignals::AnalyticsEvent.AddListener([](const std::string& name, const Params& args) {
    if (auto* root = GameRoot::Instance())
      root->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, name, args);
  });
}

// The developer's window and the gesture that shows it come only with a developer build.
void BuildRoot(GameRoot& root) {
#if YUVANTRA_DEVELOPER_TOOLS
  CheatWindow::Build(root);
  root.gameObject().AddComponent<GestureDetector>();
#else
  (void)root;
#endif
}

void InstallHooks(GameRoot& root) {
  WireRecords();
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
  Kestovar::PopupOfflineReward::RewardedAdService() = [](int adRewardType,
                                                         std::function<void(bool)> onResult) {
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

const GameEntry Folder{"platform", nullptr, &BuildRoot, &InstallHooks};
const SystemEntry PluginSystem{"PluginSystem", [](GameRoot& root) { root.Make<::PluginSystem>(); }};

}  // namespace Kestovar::PlatformEntry
