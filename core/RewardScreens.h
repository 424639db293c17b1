#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"

namespace engine {
class Transform;
}

namespace Kestovar {

// The screens the reward and cost helpers drive: the insufficient-currency popup, the reward list
// popup, the top bar's held-back counters, the bottom pager's page and the UI root. The screen
// subsystems install these when their screens exist; an empty hook means that screen is not there
// (no popup opens, no counter is held back).
class RewardScreens {
 public:
  // PopupInsufficient.Set once the popup has loaded.
  std::function<void(int currencyIdx, int needValue)> OpenInsufficient;
  // PopupInsufficient.SetHero once the popup has loaded.
  std::function<void(int heroIdx)> OpenInsufficientHero;
  // PopupGetRewardInfo's list form of Init once the popup has loaded.
  std::function<void(const std::vector<int>& types, const std::vector<int>& idxs,
                     const std::vector<engine::BigInteger>& values, bool reward)>
      OpenRewardInfo;
  // HUD.SetDisplayCurrency (1, idx, offset) on the open top bar; false when no top bar is open.
  std::function<bool(int idx, const engine::BigInteger& offset)> HoldBackCurrency;
  // HUD.ReturnDisplayMoney on the open top bar.
  std::function<void()> ReturnDisplayMoney;
  // HUD.ReturnDisplayMoney (type, idx) on the open top bar: releases that one currency's hold-back.
  std::function<void(int type, int idx)> ReturnDisplayCurrency;
  // The bottom pager is open on its subjugation page.
  std::function<bool()> IsSubjugationPage;
  // The parent of flying icons (UISystem.UIRootT).
  std::function<engine::Transform*()> UIRoot;
  // The pixel centre of the current game mode's main camera; none when there is no camera.
  std::function<std::optional<engine::Vector3>()> ScreenCentre;

  // The hooks in use; a fresh engine run starts with none.
  static RewardScreens& Current();
  static void Reset();
};

}  // namespace Kestovar
