/*
 * Opens and closes the farm panel as a unit: Init starts the ad button, the figures, the quest
 * widget and the cards, and OnHideAfter shuts down the first three. The pager's side buttons
 * follow the same pair, off in Init and on again after the hide. hiding_ guards the closing path:
 * Hide enters it through BeginHide, nested requests are turned away, and the flag falls at the
 * very end of OnHideAfter or at a new show. The opener's hideEvent runs within that window, once
 * the parts are shut down.
 */
#include "village/PopupFarmUpgrade.h"

#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/HUDBottom.h"
#include "screens/HUDFarmInfoComponent.h"
#include "screens/HUDQuestComponenet.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/BottomPanel.h"
#include "village/FlyAdsButton.h"
#include "village/ItemCardButtonFarm.h"

namespace {

// The panel's flourish when the farm level rises: one short pulse from "Idle".
std::shared_ptr<const engine::anim::AnimatorController> LevelUpController() {
  // Built on the first call and then shared by the popups that ask for it; the const pointer keeps
  // them from changing it for one another.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        b.Clip(std::make_shared<Clip>(Clip{"FarmPopup_Idle", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"FarmPopup_LevelUp", 0.5f, false, {}}))
            .State("Idle", "FarmPopup_Idle")
            .State("LevelUp", "FarmPopup_LevelUp")
            .Default("Idle")
            .Transition("LevelUp", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

void PopupFarmUpgrade::Awake() {
  // 1.
  UIBase::Awake();
  engine::Ref<PopupFarmUpgrade> self(this);
  // Needs the level card at index 1, the order in which RegisterAssets appends the cards. With
  // fewer cards the flourish is simply not wired up.
  if (itemList.size() > 1)
    if (ItemCardButtonFarm* level = itemList[1].get())
      level->onClickEvent = [self] {
        // The card's callback can outlive the popup, so both the popup and its animator are looked
        // up again at each click.
        PopupFarmUpgrade* popup = self.get();
        if (engine::anim::Animator* animator = popup ? popup->levelUpAnim.get() : nullptr)
          animator->Play("LevelUp", -1, 0);
      };
  if (FlyAdsButton* ads = adsFlyBtn.get()) ads->gameObject().SetActive(false);
}

void PopupFarmUpgrade::SetPagerSideButtons(bool show) const {
  GameRoot* root = GameRoot::Instance();
  // Find comes first, so UISystem() is not called when no such system is registered.
  if (!root || !root->Find<Kestovar::UISystem>()) return;
  if (HUDBottom* bottom = root->UISystem().GetUI<HUDBottom>()) bottom->SetSideBtnVisible(show);
}

void PopupFarmUpgrade::Init() {
  // 2.
  if (FlyAdsButton* ads = adsFlyBtn.get()) ads->Init();
  if (HUDFarmInfoComponent* info = farmInfo.get()) info->Init();
  if (HUDQuestComponenet* quest = questBtn.get()) quest->Init();
  // The flag passed is true for index 0 alone, which tells the farmer card from the level card;
  // reordering itemList would swap their roles.
  for (std::size_t i = 0; i < itemList.size(); ++i)
    if (ItemCardButtonFarm* card = itemList[i].get()) card->Init(i == 0);
  // Must be matched by the call with true in OnHideAfter, or the pager would be left without its
  // side buttons.
  SetPagerSideButtons(false);
}

void PopupFarmUpgrade::OnShowBefore() {
  // A hide called off by a new show is over.
  hiding_ = false;
  UIBase::OnShowBefore();
}

void PopupFarmUpgrade::OnShowAfter() {
  UIBase::OnShowAfter();
}

void PopupFarmUpgrade::Hide() {
  // 3. One hide at a time: a second request keeps the listeners the first set aside.
  if (!Kestovar::BottomPanel::BeginHide(*this, hideEvent, hiding_)) return;
  UIBase::Hide();
}

void PopupFarmUpgrade::OnHideAfter() {
  // 4.
  if (FlyAdsButton* ads = adsFlyBtn.get()) ads->Hide();
  // The panel asks the farm to hide this popup as well; the hide under way ignores it.
  if (HUDFarmInfoComponent* info = farmInfo.get()) info->Hide();
  if (HUDQuestComponenet* quest = questBtn.get()) quest->Hide();
  // The side buttons return before hideEvent runs, so if the opener's action hides them again,
  // that choice stands.
  SetPagerSideButtons(true);
  // Hiding() still returns true during this call, and a Hide made from within it is ignored.
  UIBase::InvokeOnce(hideEvent);
  UIBase::OnHideAfter();
  // Stays last: lowered any earlier, the farm's request to hide this popup would start a second
  // hide inside the first.
  hiding_ = false;
}

void PopupFarmUpgrade::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupFarmUpgrade",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupFarmUpgrade>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 1000};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        engine::GameObject& info = SharedPopups::AddBox(content, "FarmInfo", {0, 250}, {640, 260});
        popup.farmInfo = &HUDFarmInfoComponent::Build(info);
        // Has to be appended first: the tutorial registration below takes back(), and Awake and
        // Init rely on this card being index 0.
        popup.itemList.emplace_back(&ItemCardButtonFarm::Build(content, "FarmerCard", 20));
        // The farm tutorial hires the first farmer with this card and closes the popup after.
        if (ButtonPressed* hire = popup.itemList.back()->cardBtn.get())
          hire->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::FarmOrderBtn;
        if (parts.closeButton)
          parts.closeButton->gameObject().AddComponent<TutorialRegister>().index =
              TutorialIdent::FarmUpgradeClose;
        popup.itemList.emplace_back(&ItemCardButtonFarm::Build(content, "LevelCard", -200));
        // The animator sits on the content object rather than on the level card, so the pulse
        // belongs to the whole panel body.
        auto& pulse = content.AddComponent<engine::anim::Animator>();
        pulse.controller = LevelUpController();
        popup.levelUpAnim = &pulse;
        engine::GameObject& ads = SharedPopups::AddBox(content, "AdsFlyBtn", {-380, 440}, {120, 120});
        popup.adsFlyBtn = &FlyAdsButton::Build(ads);
        engine::GameObject& quest = SharedPopups::AddBox(content, "QuestBtn", {0, -370}, {520, 120});
        popup.questBtn = &HUDQuestComponenet::Build(quest);
      },
      true);
}
