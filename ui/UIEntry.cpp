#include "ui/UIEntry.h"

#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "core/effects/EffectSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupOfflineReward.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar::UIEntry {
namespace {

using Kestovar::PopupMessage;
using Kestovar::PopupOfflineReward;

void OpenPopupMessage(Kestovar::UISystem& ui, const GameRoot::MessageRequest& request) {
  ui.OpenUI<PopupMessage>([request](PopupMessage& popup) {
    popup.Show(request.title, request.message,
               request.twoButtons ? PopupMessage::Type::TWO_BTN : PopupMessage::Type::ONE_BTN, request.onYes,
               request.onNo, request.yesKey, request.noKey, request.clickHide);
    if (request.customOrder >= 0) popup.SetCustomOrder(request.customOrder);
  });
}

// An offline popup already showing gets the time added instead of a second popup opening.
void OfferOfflineReward(Kestovar::UISystem& ui, double secondsAway) {
  if (!PopupOfflineReward::IsValidateOfflineReward()) return;
  if (auto* open = ui.GetUI<PopupOfflineReward>(); open && open->gameObject().activeInHierarchy()) {
    open->AddTime(secondsAway);
    return;
  }
  ui.OpenUI<PopupOfflineReward>([secondsAway](PopupOfflineReward& popup) { popup.Init(secondsAway); });
}

void InstallHooks(GameRoot& root) {
  // Effects parent under the manager's roots, and speech bubbles re-read their texts with it.
  if (auto* effects = root.Find<::EffectSystem>()) effects->uiSystem = root.Find<Kestovar::UISystem>();
  root.messageOpener = [&root](const GameRoot::MessageRequest& request) {
    OpenPopupMessage(root.UISystem(), request);
  };
  root.offlineRewardOpener = [&root](double secondsAway) {
    OfferOfflineReward(root.UISystem(), secondsAway);
  };
  root.popupCloser = [&root] {
    Kestovar::UISystem& ui = root.UISystem();
    if (!ui.GetOpenPopupLastUI()) return false;
    ui.ClosePopupBackBtn();
    return true;
  };
  root.Provide("UI roots", [&root] {
    Kestovar::UISystem& ui = root.UISystem();
    ui.SetMainUI(root.MainUITrans.get());
    ui.SetHudUI(root.HUDUITrans.get());
    ui.SetWorldCanvas(root.WorldCanvas.get());
    ui.LockScreen = root.UILock;
    Kestovar::SharedPopups::InstallHooks(ui);
    // Flying rewards fly under the main UI root; on their own they would be root canvases,
    // which the canvas update keeps at the centre of the screen.
    Kestovar::RewardScreens::Current().UIRoot = [self = engine::Ref<GameRoot>(&root)] {
      auto* manager = self ? self->Find<Kestovar::UISystem>() : nullptr;
      return manager ? manager->UIRootT() : nullptr;
    };
  });
}

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  Kestovar::SharedPopups::RegisterAssets(catalog);
}

}  // namespace

const GameEntry Folder{"ui", &RegisterAssets, nullptr, &InstallHooks};
const SystemEntry UISystem{"UISystem", [](GameRoot& root) { root.Make<Kestovar::UISystem>(&root); }};

}  // namespace Kestovar::UIEntry
