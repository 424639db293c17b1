/*
 * Runs the subjugation panel from show to hide and registers the template it is made from. The
 * template function creates the widgets and stores them in the popup's refs; each show fills or
 * starts them, and OnHideAfter hides the army panel, the ad button and the buy-all bar again.
 * hideEvent and hiding_ are shared with BottomPanel, which takes them at both ends of a hide. Each
 * ref is checked before use, so a missing widget is skipped.
 */
#include "village/PopupBarracksUnitListSub.h"

#include <string>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/tables/BarracksUnit.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HUDUnitInfoSubjugation.h"
#include "tutorial/TutorialRegister.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/BottomPanel.h"
#include "village/BottomPanelTemplate.h"
#include "village/FlyAdsButton.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/ItemCardButtonUnit.h"

// The template adds a quest widget through the shared helper; it is switched off here, yet
// questBtn still refers to it.
void PopupBarracksUnitListSub::Awake() {
  UIBase::Awake();
  if (auto* quest = questBtn.get()) quest->gameObject().SetActive(false);
}

void PopupBarracksUnitListSub::OnShowBefore() {
  // BeginHide takes this flag and can turn a hide down, so each show starts with it cleared.
  hiding_ = false;
  UIBase::OnShowBefore();
  if (auto* panel = info.get()) panel->Show();
  if (auto* button = adsFlyBtn.get()) button->Init();
  if (auto* bar = createBtn.get()) bar->Init(true);
  // Cards count from 0 and units from 1: card 0 asks for unit 1, card 2 for unit 3. A card whose
  // unit has no data is not set and keeps its earlier content.
  for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
    ItemCardButtonUnit* card = itemList[i].get();
    if (!card) continue;
    if (auto unit = ProjectUtility::GetUnitDataByIndex(i + 1)) card->Set(unit->idx(), i + 1, true);
  }
}

void PopupBarracksUnitListSub::Hide() {
  // When BeginHide returns false the base hide is not started.
  if (!Kestovar::BottomPanel::BeginHide(*this, hideEvent, hiding_)) return;
  UIBase::Hide();
}

void PopupBarracksUnitListSub::OnHideAfter() {
  if (auto* panel = info.get()) panel->Hide();
  if (auto* button = adsFlyBtn.get()) button->Hide();
  if (auto* bar = createBtn.get()) bar->Hide();
  Kestovar::BottomPanel::EndHide(hideEvent, hiding_);
  UIBase::OnHideAfter();
}

void PopupBarracksUnitListSub::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBarracksUnitListSub",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBarracksUnitListSub>();
        auto parts = Kestovar::BottomPanelTemplate::Build(root, popup, {1040, 760});
        // The push order decides which unit a card sells, because OnShowBefore goes by list index.
        // The cards stand at x -310, 0 and 310.
        for (int i = 0; i < 3; ++i) {
          engine::GameObject& card =
              ItemCardButtonUnit::Build(*parts.content, "UnitCard" + std::to_string(i));
          if (auto* rt = card.rectTransform()) rt->anchoredPosition({-310.0f + 310.0f * i, 40});
          popup.itemList.push_back(card.GetComponent<ItemCardButtonUnit>());
        }
        engine::GameObject& bar = InGameAllUnitBuyUI::Build(*parts.content);
        if (auto* rt = bar.rectTransform()) rt->anchoredPosition({0, -280});
        popup.createBtn = bar.GetComponent<InGameAllUnitBuyUI>();
        // The subjugation tutorial fills the army with the buy-all button.
        if (popup.createBtn && popup.createBtn->createAllBtn)
          popup.createBtn->createAllBtn->gameObject().AddComponent<TutorialRegister>().AddData(
              TutorialIdent::Subjugation_CreateUnitAllBtn);
        engine::GameObject& infoSlot = SharedPopups::AddBox(*parts.frame, "UnitInfo", {0, 420}, {620, 90});
        popup.info = &HUDUnitInfoSubjugation::Build(infoSlot);
        popup.adsFlyBtn = &Kestovar::BottomPanelTemplate::AddFlyAds(*parts.frame);
        popup.questBtn = &Kestovar::BottomPanelTemplate::AddQuest(*parts.frame);
      },
      true);
}
