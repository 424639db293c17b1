/*
 * Install assigns the popup's advertisement function, which looks up the root at each call instead
 * of capturing it, and answers false at once when there is none.
 */
#include "platform/PlatformHooks.h"

#include <functional>
#include <utility>

#include "core/GameRoot.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/PopupOfflineReward.h"

namespace Kestovar {

void PlatformHooks::Install() {
  PopupOfflineReward::RewardedAdService() = [](int adRewardType, std::function<void(bool)> onResult) {
    auto* root = GameRoot::Instance();
    if (!root) {
      if (onResult) onResult(false);
      return;
    }
    root->PluginSystem().ADProp().ShowRewardAD(static_cast<KvMaxProp::AdRewardType>(adRewardType),
                                               std::move(onResult));
  };
}

}  // namespace Kestovar
