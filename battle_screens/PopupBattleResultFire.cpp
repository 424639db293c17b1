/*
 * Shows what a won fire stage paid and counts the win towards the daily fire quest. Init keeps the
 * stage row, restarts the delay that holds OK locked, hides the reward views and fills as many as
 * ShownRewards has entries for. RegisterAssets builds those views and the button, and Awake ties
 * the button to OnClickClose, which hides this popup and then the battle page.
 */
#include "battle_screens/PopupBattleResultFire.h"

#include <string>
#include <utility>

#include "battle_screens/PageBattle.h"
#include "core/GameRoot.h"
#include "data/player/DailyQuestType.h"
#include "data/tables/generated/BattleStageData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/QuestSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

// Views for the non-torch rewards of any fire stage the content has.
constexpr int kRewardViews = 6;

}  // namespace

std::vector<Kestovar::RewardTriple> PopupBattleResultFire::ShownRewards(
    const Kestovar::BattleStageData* row) {
  // A fire stage is won on the first try only: its money reward is the army's worth.
  std::vector<Kestovar::RewardTriple> rewards = Kestovar::BattleRewards::Of(row, true);
  // Both fields must match, so other rewards of type 3 stay. The rest keep their order, which
  // decides the view each one gets.
  std::erase_if(rewards, [](const Kestovar::RewardTriple& r) { return r.type == 3 && r.idx == 1; });
  return rewards;
}

void PopupBattleResultFire::Awake() {
  UIBase::Awake();
  engine::Ref<PopupBattleResultFire> self(this);
  if (okBtn)
    okBtn->onClick.AddListener([self] {
      if (self) self->OnClickClose();
    });
}

void PopupBattleResultFire::OnEnable() {
  UIBase::OnEnable();
  // OkDelay locks the button too, so OK stays shut whichever of this and Init runs first.
  if (okBtn) okBtn->interactable(false);
}

void PopupBattleResultFire::Init(std::shared_ptr<Kestovar::BattleStageData> row) {
  stageData = std::move(row);
  // Every call adds a step, so Init may run only once per victory.
  if (GameRoot* root = GameRoot::Instance())
    root->QuestSystem().AddDailyQuestValue(DailyQuestType::SP_GetFire, 1);
  // A delay left from an earlier Init would unlock OK too soon: with a second Init 1 second after
  // the first, after 0.1 seconds instead of 1.1.
  StopCoroutine(okDelay_);
  okDelay_ = StartCoroutine(OkDelay());
  // A second Init may bring fewer rewards, and the views it doesn't fill must not keep showing the
  // old ones.
  for (const auto& view : rewardItems)
    if (view) view->gameObject().SetActive(false);
  const std::vector<Kestovar::RewardTriple> shown = ShownRewards(stageData.get());
  // More rewards than views: the views there are show the first ones.
  for (size_t i = 0; i < shown.size() && i < rewardItems.size(); ++i) {
    Kestovar::ItemReward* view = rewardItems[i].get();
    // View i belongs to reward i: a missing view drops its reward and shifts nothing.
    if (!view) continue;
    view->gameObject().SetActive(true);
    view->Set(shown[i].type, shown[i].idx, shown[i].value, false, false);
  }
}

engine::Routine PopupBattleResultFire::OkDelay() {
  if (okBtn) okBtn->interactable(false);
  co_await engine::WaitForSeconds{kOkDelay};
  if (okBtn) okBtn->interactable(true);
}

void PopupBattleResultFire::OnClickClose() {
  Hide();
  GameRoot* root = GameRoot::Instance();
  if (PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr) page->Hide();
}

void PopupBattleResultFire::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleResultFire",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBattleResultFire>();
        Kestovar::PopupTemplateBuilder::Options options;
        // With no close button and no closing tap on the dim, the delay can't be skipped by
        // tapping beside OK.
        options.closeButton = false;
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        SharedPopups::AddText(*parts.content, "Title", {0, 380}, {700, 80}, 48)
            .text(SharedPopups::Text("str_battle_victory"));
        for (int i = 0; i < kRewardViews; ++i) {
          engine::GameObject& view =
              Kestovar::ItemReward::Build(*parts.content, "Reward_" + std::to_string(i), {150, 150});
          // Four views to a row, the row found by integer division: i = 5 gives column 1 and row
          // 1, so x = -100 and y = -70.
          if (auto* rt = view.rectTransform())
            rt->anchoredPosition({-300.0f + 200.0f * static_cast<float>(i % 4), 120.0f - 190.0f * (i / 4)});
          popup.rewardItems.emplace_back(view.GetComponent<Kestovar::ItemReward>());
        }
        engine::ui::Text* label = nullptr;
        popup.okBtn = &SharedPopups::AddButton(*parts.content, "OkBtn", {0, -380}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
      },
      true);
}
