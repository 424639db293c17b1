/*
 * Drives the upgrade panel: the template creates the cards and side widgets, and Init fills them
 * and clears the upgrade notification. OnShowBefore only resets the hide flag, so the cards get
 * their lines from Init and not from being shown. The getters read the same widgets and return
 * plain pointers that the popup's objects still own. Hiding passes hideEvent and hiding_ through
 * BottomPanel, first in Hide and then in OnHideAfter.
 */
#include "village/PopupBarracksUpgrade.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HUDUnitInfoComponent.h"
#include "ui/popups/SharedPopups.h"
#include "village/BottomPanel.h"
#include "village/BottomPanelTemplate.h"
#include "village/FlyAdsButton.h"
#include "village/ItemCardButtonUpgrade.h"

// Gives null when the panel has no quest widget, so callers must check the result.
engine::GameObject* PopupBarracksUpgrade::GetQuestBtn() const {
  HUDQuestComponenet* quest = questBtn.get();
  return quest ? quest->GetQuestBtnObj() : nullptr;
}

void PopupBarracksUpgrade::Init() {
  if (auto* panel = info.get()) panel->Show();
  if (auto* button = adsFlyBtn.get()) button->Init();
  if (auto* quest = questBtn.get()) quest->Init();
  for (int i = 0; i < static_cast<int>(cardList.size()); ++i)
    if (auto* card = cardList[i].get()) card->Set(i + 1);
  Kestovar::BottomPanel::ShowPagerSide(false);
  // The panel was seen: the upgrade red dot goes, bought or not.
  if (auto* root = GameRoot::Instance()) {
    auto* entry = root->GameNotification().GetData(NotificationCategory::UnitUpgrade, -1, -1);
    // A missing entry, or one that is already off, is left untouched.
    if (entry && entry->on.Value()) entry->on.Value(false);
  }
}

std::vector<engine::Transform*> PopupBarracksUpgrade::GetUpgradeCardPos() const {
  std::vector<engine::Transform*> out;
  for (const auto& ref : cardList)
    if (ItemCardButtonUpgrade* card = ref.get(); card && !card->IsLock()) out.push_back(&card->transform());
  return out;
}

std::vector<engine::Transform*> PopupBarracksUpgrade::GetUpgradeBtnPos() const {
  std::vector<engine::Transform*> out;
  for (const auto& ref : cardList) {
    ItemCardButtonUpgrade* card = ref.get();
    if (!card || card->IsLock()) continue;
    // A card without a button transform is skipped here but still counts in GetUpgradeCardPos, so
    // the two lists must not be paired by index.
    if (engine::Transform* button = card->GetUpBtnTrans()) out.push_back(button);
  }
  return out;
}

void PopupBarracksUpgrade::OnShowBefore() {
  hiding_ = false;
  UIBase::OnShowBefore();
}

void PopupBarracksUpgrade::Hide() {
  if (!Kestovar::BottomPanel::BeginHide(*this, hideEvent, hiding_)) return;
  UIBase::Hide();
}

void PopupBarracksUpgrade::OnHideAfter() {
  // The popup itself goes along with the event and the flag, before the base class finishes the
  // hide.
  Kestovar::BottomPanel::EndBarracksHide(*this, hideEvent, hiding_);
  UIBase::OnHideAfter();
}

void PopupBarracksUpgrade::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBarracksUpgrade",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBarracksUpgrade>();
        auto parts = Kestovar::BottomPanelTemplate::Build(root, popup, {1040, 700});
        // Init gives the card at index i line i + 1, so the push order must follow the line order.
        // The step of 310 puts the cards at x -310, 0 and 310.
        for (int i = 0; i < 3; ++i) {
          engine::GameObject& card =
              ItemCardButtonUpgrade::Build(*parts.content, "UpgradeCard" + std::to_string(i));
          if (auto* rt = card.rectTransform()) rt->anchoredPosition({-310.0f + 310.0f * i, 0});
          popup.cardList.push_back(card.GetComponent<ItemCardButtonUpgrade>());
        }
        engine::GameObject& infoSlot = SharedPopups::AddBox(*parts.frame, "UnitInfo", {0, 390}, {620, 90});
        popup.info = &HUDUnitInfoComponent::Build(infoSlot);
        popup.adsFlyBtn = &Kestovar::BottomPanelTemplate::AddFlyAds(*parts.frame);
        popup.questBtn = &Kestovar::BottomPanelTemplate::AddQuest(*parts.frame);
      },
      true);
}
