/*
 * Draws an achievement row from its model and pays the shown tier's reward when the claim button
 * is tapped. Init picks the tier and its type, and Refresh redraws the widgets from idx, order and
 * the progress held by AchievementSystem. OnClickReward checks the same state again, pays, marks
 * the tier as cleared, may move order on, and then calls Refresh, so the row carries no separate
 * claimed flag. The Build functions create the objects that these methods fill. A group header and
 * a slot that swaps two objects complete the set.
 */
#include "progression/ItemAchievement.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Achievement.h"
#include "data/tables/AchievementExtention.h"
#include "data/tables/AchievementType.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/AchievementSystem.h"
#include "progression/PopupAchievement.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using Kestovar::Utility;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  Utility::SetActiveCheck(object.get(), on);
}

// A label the row does not have is skipped, so callers need not test for it.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& value) {
  if (auto* t = label.get()) t->text(value);
}

// The row's claim effect: at rest until a claim plays it once.
constexpr const char* kClaimState = "Outgame_beggar_Levelup";
constexpr float kClaimLength = 0.6f;

// Built on the first call and then shared by every row, so a change to the returned controller's
// setup affects all of them.
std::shared_ptr<const engine::anim::AnimatorController> ClaimController() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto claim = std::make_shared<engine::AnimationClip>();
        claim->name = "Achievement_Claim";
        claim->length = kClaimLength;
        b.Clip(claim);
        // The state finds its clip by name: the second string must stay equal to claim->name
        // above.
        b.State("Idle", "").State(kClaimState, "Achievement_Claim");
        b.Default("Idle");
        b.Transition(kClaimState, "Idle", 1.0f);
      });
  return controller;
}

// Gives the popup only while its object is active in the hierarchy. A null result means there is
// nothing on screen to update, and the caller skips it.
PopupAchievement* OpenPopup(const engine::Component& from) {
  auto* ui = SharedPopups::ManagerOf(from);
  auto* popup = ui ? ui->GetUI<PopupAchievement>() : nullptr;
  return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}

}  // namespace

void ItemAchievement::Awake() {
  // The listener holds a Ref and tests it, so a tap that arrives after the row is gone does
  // nothing.
  if (auto* b = rewardButton.get())
    b->onClick.AddListener([self = engine::Ref<ItemAchievement>(this)] {
      if (self) self->OnClickReward();
    });
}

// A null model sets idx and order to 0, and Refresh then leaves the widgets as they are. The type
// is looked up only here, from the first tier shown; Refresh looks up the tier again but keeps
// this type, also after a claim has moved order on.
void ItemAchievement::Init(AchievementModel* m) {
  model = m;
  idx = m ? m->idx : 0;
  order = m ? m->GetOrder() : 0;
  const auto* tier = m ? m->Tier(order) : nullptr;
  auto types = PlayerContext::Table<Kestovar::AchievementType>();
  typeData = tier && types ? types->GetData(tier->achievement_type()) : nullptr;
  Refresh();
}

void ItemAchievement::Refresh() {
  tableData = nullptr;
  // Orders count from 1 while the list counts from 0, so order 3 reads element 2. Order 0 or one
  // past TierCount leaves tableData null, which stops both the drawing below and any payment in
  // OnClickReward.
  if (model && order >= 1 && order <= model->TierCount()) tableData = model->achievementData[order - 1];
  if (!typeData || !tableData) return;
  const auto& tier = *tableData;
  const BigInteger target = tier.achievement_type_count();

  auto types = PlayerContext::Table<Kestovar::AchievementType>();
  if (auto* image = icon.get(); image && types) {
    auto* config = Kestovar::Config::Instance();
    image->sprite(
        config ? config->GetDynamicImg(Kestovar::AchievementExtention::GetTagrgetIconString(tier, *types))
               : nullptr);
  }
  const std::string targetName = Kestovar::AchievementExtention::GetTargetNameString(
      tier, [](int32_t id) { return ProjectUtility::GetRewardString(1, id); },
      [](int32_t grade) {
        return ProjectUtility::GetHeroGradeText(static_cast<Kestovar::Config::HeroGrade>(grade));
      });
  SetText(text,
          SharedPopups::Format(typeData->type_name(), Utility::CalculateMoneyToString(target), targetName));

  // Shown again on each pass, because an earlier Refresh may have hidden it for a cleared last
  // tier.
  Show(sliderTextObj, true);
  GameRoot* root = GameRoot::Instance();
  auto* system = root ? root->Find<AchievementSystem>() : nullptr;
  // Without the system the progress counts as 0, so a tier with a positive target shows as not
  // reached.
  const BigInteger progress = system ? system->GetProgress(idx) : BigInteger(0);
  if (auto* bar = slider.get()) {
    // A target of zero or less fills the bar instead of dividing by it. Otherwise the bar takes
    // the ratio: progress 30 of 120 gives 0.25.
    const double t = target.ToDouble();
    bar->value(static_cast<float>(t > 0 ? progress.ToDouble() / t : 1.0));
  }
  SetText(current, Utility::CalculateMoneyToString(progress));
  SetText(max, " " + SharedPopups::Format("str_achievement_max", Utility::CalculateMoneyToString(target)));

  if (auto* image = rewardIcon.get())
    image->sprite(ProjectUtility::GetRewardIconImg(
        static_cast<Kestovar::Config::RewardType>(tier.achievement_reward_type()),
        tier.achievement_reward_id()));
  SetText(rewardText, std::to_string(tier.achievement_reward_value()));

  auto* button = rewardButton.get();
  // A cleared tier stays on show when it is the last one or belongs to a daily achievement, since
  // OnClickReward does not move order on in those cases. The button gives way to the disabled box,
  // and the last tier also gets the complete mark in place of its numbers.
  if (AchievementSystem::IsClear(idx, order)) {
    Show(button ? engine::Ref<engine::GameObject>(&button->gameObject()) : nullptr, false);
    Show(disableObject, true);
    if (order == model->TierCount()) {
      Show(rewardCompleteObject, true);
      Show(sliderTextObj, false);
    }
    return;
  }
  // Compared as big integers, not through the bar's floating-point ratio, so rounding of huge
  // values cannot open the button early. The button and the disabled box are opposites from here
  // on.
  const bool reached = progress >= target;
  Show(button ? engine::Ref<engine::GameObject>(&button->gameObject()) : nullptr, reached);
  Show(disableObject, !reached);
  Show(rewardCompleteObject, false);
}

// The order of steps matters: pay, mark, move on, redraw, then tell the popup. Progress is read
// anew from the system instead of being taken from what the row last drew.
void ItemAchievement::OnClickReward() {
  // Only a reached tier that is not claimed yet pays: a second tap or a stale row grants nothing.
  if (!model || !tableData || AchievementSystem::IsClear(idx, order)) return;
  GameRoot* root = GameRoot::Instance();
  auto* system = root ? root->Find<AchievementSystem>() : nullptr;
  if (!system || system->GetProgress(idx) < tableData->achievement_type_count()) return;
  // This refers into the object held by tableData, which Refresh replaces; do not use it after the
  // Refresh call below.
  const auto& tier = *tableData;
  ProjectUtility::PlayGoodsEffect(engine::Vector3{}, tier.achievement_reward_type(),
                                  tier.achievement_reward_id(), BigInteger(tier.achievement_reward_value()),
                                  true, {}, 0, "", true, true);
  // Has to run before order changes. After the increment it would mark the next tier, which has
  // not been paid.
  AchievementSystem::SetClear(idx, order);
  // Daily achievements are those with an idx above dailyIdx. Claiming one adds 1 to the DailyClear
  // achievement and leaves the row on its cleared tier. Any other achievement steps forward: with
  // three tiers, claiming tier 1 shows tier 2, while claiming tier 3 keeps order at 3 and Refresh
  // shows it as complete.
  const bool daily = idx > AchievementSystem::dailyIdx;
  if (daily) {
    system->AddProgress(AchievementModel::EAchievementType::DailyClear, BigInteger(1));
  } else if (order < model->TierCount()) {
    ++order;
  }
  Refresh();
  if (auto* ani = rewardAni.get()) ani->Play(kClaimState, 0, 0.0f);
  if (PopupAchievement* popup = OpenPopup(*this)) {
    // Each claim can change whether anything is left to collect. A daily claim also moved the
    // DailyClear progress, which belongs to another achievement, so the whole popup is redrawn and
    // not just this row.
    popup->CheckReddotOn();
    if (daily) popup->Refresh();
  }
}

ItemAchievement& ItemAchievement::Build(engine::GameObject& go) {
  auto& row = go.AddComponent<ItemAchievement>();
  row.bg = &SharedPopups::AddImage(go, "bg", {0, 0}, {760, 150}, {0.22f, 0.25f, 0.32f, 1}).gameObject();
  row.icon = &SharedPopups::AddImage(go, "icon", {-310, 0}, {110, 110});
  row.text = &SharedPopups::AddText(go, "text", {-40, 40}, {400, 50}, 28);
  auto& bar = SharedPopups::AddBox(go, "slider", {-40, -20}, {400, 30});
  row.slider = &bar.AddComponent<engine::ui::Slider>();
  // The numbers sit in a box of their own over the slider, with the same place and size, so
  // Refresh can hide them without hiding the bar.
  auto& numbers = SharedPopups::AddBox(go, "sliderText", {-40, -20}, {400, 30});
  row.sliderTextObj = &numbers;
  row.current = &SharedPopups::AddText(numbers, "current", {-60, 0}, {200, 30}, 22);
  row.max = &SharedPopups::AddText(numbers, "max", {80, 0}, {200, 30}, 22);
  auto& button = SharedPopups::AddButton(go, "rewardButton", {270, 0}, {180, 110});
  row.rewardButton = &button;
  row.rewardIcon = &SharedPopups::AddImage(button.gameObject(), "rewardIcon", {-40, 0}, {60, 60});
  row.rewardText = &SharedPopups::AddText(button.gameObject(), "rewardText", {40, 0}, {90, 40}, 26);
  // The button, this box and the complete box share one place and size; Refresh decides through
  // their active flags which of them is seen.
  auto& disabled = SharedPopups::AddImage(go, "disable", {270, 0}, {180, 110}, {0.4f, 0.4f, 0.4f, 1});
  row.disableObject = &disabled.gameObject();
  auto& done = SharedPopups::AddImage(go, "complete", {270, 0}, {180, 110}, {0.3f, 0.7f, 0.3f, 1});
  row.rewardCompleteObject = &done.gameObject();
  // Starts hidden because a Refresh without tier or type returns before it reaches this object.
  done.gameObject().SetActive(false);
  auto& claim = go.AddComponent<engine::Animator>();
  claim.controller = ClaimController();
  // The popup takes taps while the game's time stands still; its rows' effects play on regardless.
  claim.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  row.rewardAni = &claim;
  return row;
}

// The group number is part of the text key: group 2 reads "str_achievement_group_name_2", so a new
// group needs a text under its own key.
void ItemAchievementGroup::Init(int group) {
  idx = group;
  if (auto* t = title.get())
    t->text(SharedPopups::Text("str_achievement_group_name_" + std::to_string(group)));
}

ItemAchievementGroup& ItemAchievementGroup::Build(engine::GameObject& go) {
  auto& header = go.AddComponent<ItemAchievementGroup>();
  header.title = &SharedPopups::AddText(go, "title", {0, 0}, {700, 60}, 30);
  return header;
}

// Exactly one of the two objects is switched on. The order is only stored; it does not affect what
// is shown here.
void ItemRoulette::Set(int orderValue, bool bChallenge) {
  Utility::SetActiveCheck(rewards.get(), !bChallenge);
  Utility::SetActiveCheck(challengeObj.get(), bChallenge);
  rouletteOrder = orderValue;
}
