/*
 * Plays the closing scene of a fire stage over the village. Init stores the stage row, looks up
 * the bonfire, restarts the Show clip and starts the FlyLater coroutine, so the torch's animation
 * and the flying rewards run side by side. The event at the end of the clip reaches
 * OnRewardAnimEnd through the handler that Awake installs, and the popup hides once the bonfire's
 * merge calls back. FlyLater reads stageData after Init has returned, so the row is kept as a
 * member.
 */
#include "battle_screens/PopupFireDim.h"

#include <string>
#include <utility>

#include "battle_screens/PopupBattleResultFire.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/tables/generated/BattleStageData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/InGameFire.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

// Start points for the non-torch rewards of any fire stage the content has.
constexpr int kStartPoints = 6;

// Built on the first call and shared by every popup that uses it. No transition leaves the Init
// state, so the clip runs only when PopupFireDim::Init plays Show.
std::shared_ptr<const engine::anim::AnimatorController> FireController() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto show = std::make_shared<engine::AnimationClip>();
        show->name = "FireDim_Show";
        show->length = PopupFireDim::kShowLength;
        // The torch has reached the bonfire: the merge takes over.
        show->events.emplace_back(PopupFireDim::kShowLength, "OnAnimationEvent");
        b.Clip(show);
        b.State("Init", "").State("Show", "FireDim_Show").State("Idle", "");
        b.Default("Init");
        b.Transition("Show", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

void PopupFireDim::Awake() {
  UIBase::Awake();
  if (animEvent) {
    engine::Ref<PopupFireDim> self(this);
    // The handler already present is moved out before the member is overwritten, so the new one
    // can call it first and nothing hooked up earlier is lost.
    auto earlier = std::move(animEvent->OnAnimEvent);
    animEvent->OnAnimEvent = [earlier, self] {
      if (earlier) earlier();
      if (self) self->OnRewardAnimEnd();
    };
  }
}

// A missing root, village or stage leaves fire null, and OnRewardAnimEnd then hides without a
// merge. When several rewards match the torch's type and idx, the last one is shown.
void PopupFireDim::Init(std::shared_ptr<Kestovar::BattleStageData> row) {
  stageData = std::move(row);
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  fire = stage ? stage->InGameFire() : nullptr;
  // The torch the bonfire takes: the one reward that does not fly to the top bar.
  if (fireReward)
    for (const Kestovar::RewardTriple& r : Kestovar::BattleRewards::Of(stageData.get(), true))
      if (r.type == 3 && r.idx == 1) fireReward->Set(r.type, r.idx, r.value, false, false);
  // Time 0 starts the clip from its beginning, also when an earlier opening left the animator in
  // another state.
  if (fireAnim) fireAnim->Play("Show", -1, 0.0f);
  // A second Init within the wait would otherwise leave two coroutines, each sending the rewards
  // off.
  StopCoroutine(fly_);
  fly_ = StartCoroutine(FlyLater());
}

engine::Routine PopupFireDim::FlyLater() {
  // The start points' positions are read two frame ends later, not during the Init call that opens
  // the popup.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  const std::vector<Kestovar::RewardTriple> shown = PopupBattleResultFire::ShownRewards(stageData.get());
  for (size_t k = 0; k < shown.size(); ++k) {
    // A reward without a start point of its own starts at the screen's centre.
    engine::Transform* start = k < rewardTransArr.size() ? rewardTransArr[k].get() : nullptr;
    // With six points, rewards 0 to 5 have their own start; a seventh (k = 6) passes the zero
    // vector and true for the flag that marks the missing point.
    ProjectUtility::PlayGoodsEffect(start ? start->position() : engine::Vector3{0, 0, 0}, shown[k].type,
                                    shown[k].idx, shown[k].value, start == nullptr, {}, 0, "", false, false,
                                    false, true);
  }
}

void PopupFireDim::OnRewardAnimEnd() {
  // The merge ends later than this call, so the callback holds a Ref and tests it before hiding.
  engine::Ref<PopupFireDim> self(this);
  auto hide = [self] {
    if (self) self->Hide();
  };
  // Without a bonfire there is nothing to merge into; the dim still goes.
  if (InGameFire* bonfire = fire.get())
    bonfire->PlayMergeAnimation(hide);
  else
    hide();
}

void PopupFireDim::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupFireDim",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupFireDim>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, popup, Kestovar::UIBaseType::Popup, false);
        SharedPopups::AddImage(root, "Dim", {0, 0}, {2400, 4000}, {0, 0, 0, 0.45f});
        engine::GameObject& show = SharedPopups::AddBox(root, "Show", {0, 0}, {1000, 1000});
        auto& animator = show.AddComponent<engine::anim::Animator>();
        animator.controller = FireController();
        popup.fireAnim = &animator;
        popup.animEvent = &show.AddComponent<AnimationEventReceive>();
        engine::GameObject& torch = Kestovar::ItemReward::Build(show, "FireReward", {160, 160});
        if (auto* rt = torch.rectTransform()) rt->anchoredPosition({0, 200});
        popup.fireReward = torch.GetComponent<Kestovar::ItemReward>();
        // The points stand in a centred row 100 apart: x is -250 for the first and 250 for the
        // sixth.
        for (int i = 0; i < kStartPoints; ++i) {
          engine::GameObject& point =
              SharedPopups::AddBox(show, "RewardPoint_" + std::to_string(i),
                                   {-250.0f + 100.0f * static_cast<float>(i), -100}, {10, 10});
          popup.rewardTransArr.emplace_back(&point.transform());
        }
      },
      true);
}
