/*
 * Runs a reward bubble over a world object, either free to take or paid for with an advertisement.
 * Awake reads the amounts and wires the buttons once; each Init then reuses the bubble for a new
 * reward. An ad bubble counts down and closes itself, while a tap on the free button or a
 * successful ad ends in OnClickRewardBtn, which grants the reward. All ways out pass through
 * Close, which reports to the owner's closeAction.
 */
#include "village/InGameGemFarmingUI.h"

#include <string>
#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Timer.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

// Must have run before Init, which compares the reward with the normal amount read here.
void InGameGemFarmingUI::Awake() {
  // 1.
  farm_finding_noraml_gem_value = PlayerContext::Define("farm_finding_noraml_gem_value");
  farm_finding_ad_gem_value = PlayerContext::Define("farm_finding_ad_gem_value");
  farm_finding_ad_hold_time = PlayerContext::Define("farm_finding_ad_hold_time");
  engine::Ref<InGameGemFarmingUI> self(this);
  if (engine::ui::Button* button = normalBtn.get())
    button->onClick.AddListener([self] {
      if (InGameGemFarmingUI* bubble = self.get()) bubble->OnClickRewardBtn();
    });
  if (engine::ui::Button* button = adsBtn.get())
    button->onClick.AddListener([self] {
      if (InGameGemFarmingUI* bubble = self.get()) bubble->OnClickAdsBtn();
    });
  if (engine::ui::Text* text = normalValueText.get())
    text->text(engine::Format("+{0}", farm_finding_noraml_gem_value));
  if (engine::ui::Text* text = adsValueText.get())
    text->text(engine::Format("+{0}", farm_finding_ad_gem_value));
}

void InGameGemFarmingUI::OnDestroy() {
  dispose.Clear();
}

// Starts a new round on the same bubble: the old countdown is dropped and the new generation_
// makes answers to an earlier advertisement stale. A closeAction still stored is replaced without
// being called.
void InGameGemFarmingUI::Init(engine::Transform* target, int reward, std::function<void()> closeAction) {
  // 2.
  InGameFloatingUI::Init(target);
  dispose.Clear();
  ++generation_;
  rewardValue = reward;
  // The kind is derived from the amount alone: if the normal amount is 5, a reward of 5 is free
  // and any other needs the advertisement.
  isFree = reward == farm_finding_noraml_gem_value;
  if (engine::ui::Button* button = normalBtn.get()) button->gameObject().SetActive(isFree);
  if (engine::ui::Button* button = adsBtn.get()) {
    button->gameObject().SetActive(!isFree);
    // The last round may have ended with its advertisement unanswered and the button still locked.
    button->interactable(true);
  }
  onHide = std::move(closeAction);
  if (isFree) return;
  // Ticks at once, then every second: hold, hold - 1, ... 0 seconds, and it goes one second later.
  engine::Ref<InGameGemFarmingUI> self(this);
  // With a hold time of 10, n = 0 shows "10s", n = 10 shows "0s" and n = 11 closes the bubble.
  dispose.Add(engine::rx::Timer(0, 1).Subscribe([self](const std::int64_t& n) {
    InGameGemFarmingUI* bubble = self.get();
    if (!bubble) return;
    if (n <= bubble->farm_finding_ad_hold_time) {
      if (engine::ui::Text* text = bubble->adsTimeText.get())
        text->text(engine::Format("{0}s", static_cast<std::int64_t>(bubble->farm_finding_ad_hold_time) - n));
      return;
    }
    // Ends the timer before closing, so no further tick reaches a hidden bubble.
    bubble->dispose.Clear();
    bubble->Close();
  }));
}

// The action is moved out before it runs, so a second Close, even one made from inside it, does
// not call it again.
void InGameGemFarmingUI::Close() {
  auto action = std::move(onHide);
  onHide = nullptr;
  if (action) action();
  gameObject().SetActive(false);
}

// Also the end of a successful advertisement. rewardValue is still that of the current Init, and
// the countdown stops before Close so that it cannot close the bubble a second time.
void InGameGemFarmingUI::OnClickRewardBtn() {
  // 3.
  ProjectUtility::PlayGoodsEffect({}, static_cast<int>(Kestovar::Config::RewardType::Currency),
                                  static_cast<int>(Kestovar::Config::CurrencyID::Cash),
                                  engine::BigInteger(rewardValue), true, {}, 0, "", false, true, false, true);
  dispose.Clear();
  Close();
}

void InGameGemFarmingUI::OnClickAdsBtn() {
  // 4. The button waits for the advertisement's answer: a second tap meanwhile grants nothing.
  GameRoot* root = GameRoot::Instance();
  engine::ui::Button* button = adsBtn.get();
  // Without the plugin system the tap does nothing and the button stays usable. A locked button
  // means an answer is still awaited.
  if (!root || !root->Find<PluginSystem>() || (button && !button->interactable())) return;
  if (button) button->interactable(false);
  engine::Ref<InGameGemFarmingUI> self(this);
  // The countdown goes on during the advertisement, so the bubble may close and be reused before
  // the answer. If generation 3 was captured and Init has moved on to 4, the answer is dropped; if
  // the bubble only closed, the generation still matches and a success is granted.
  const std::uint32_t generation = generation_;
  root->PluginSystem().ADProp().ShowRewardAD(KvMaxProp::AdRewardType::FarmGemFarming,
                                             [self, generation](bool ok) {
                                               InGameGemFarmingUI* bubble = self.get();
                                               if (!bubble || bubble->generation_ != generation) return;
                                               // Unlocked on failure too, so the player can try
                                               // again while the bubble is up.
                                               if (engine::ui::Button* ads = bubble->adsBtn.get())
                                                 ads->interactable(true);
                                               if (ok) bubble->OnClickRewardBtn();
                                             });
}

void InGameGemFarmingUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameGemFarmingUI",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& bubble = root.AddComponent<InGameGemFarmingUI>();
        // It floats above the farmer's head and walks with it.
        bubble.TrackingPos = true;
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 140, 120);
        look.transform().localPosition({0, 2.2f, 0});
        Kestovar::Config* config = Kestovar::Config::Instance();
        // Shared by both buttons. The picture is no raycast target, so it takes no taps itself.
        auto gemIcon = [config](engine::GameObject& parent) {
          auto& gem = SharedPopups::AddImage(parent, "Gem", {-30, 10}, {48, 48});
          gem.raycastTarget = false;
          if (config) gem.sprite(config->GetDynamicImg("Dynamic_Icon_Goods_Gem"));
        };
        auto& normal = SharedPopups::AddButton(look, "NormalBtn", {0, 0}, {130, 100});
        if (auto* plate = normal.GetComponent<engine::ui::Image>()) plate->color({0.98f, 0.96f, 0.86f, 1});
        gemIcon(normal.gameObject());
        bubble.normalBtn = &normal;
        bubble.normalValueText =
            &SharedPopups::AddText(normal.gameObject(), "NormalValue", {25, 10}, {70, 40}, 26);
        // Lies exactly over the normal button, which works because Init shows only one of the two.
        auto& ads = SharedPopups::AddButton(look, "AdsBtn", {0, 0}, {130, 100});
        if (auto* plate = ads.GetComponent<engine::ui::Image>()) plate->color({0.85f, 0.93f, 1, 1});
        gemIcon(ads.gameObject());
        bubble.adsBtn = &ads;
        bubble.adsValueText = &SharedPopups::AddText(ads.gameObject(), "AdsValue", {25, 10}, {70, 40}, 26);
        bubble.adsTimeText = &SharedPopups::AddText(ads.gameObject(), "AdsTime", {0, -32}, {120, 30}, 22);
        // Hidden in the template, so both buttons never show together before the first Init.
        ads.gameObject().SetActive(false);
      },
      true);
}
