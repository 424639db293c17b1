/*
 * Shows the result of a hero draw and grants the drawn heroes on the way. Set stores the cost item
 * and retry callback, then StartAction rolls a grade per slot and SelectItem turns each grade into
 * a hero, fills its card and gives the reward, all before the reveal has played. The animator then
 * runs from Show through an opening state to an idle state, and entering idle may open a package
 * offer. The slots of one draw share fixHeroIdx and showHeroPackageIdx, so the order in which they
 * are filled matters. Costs are only displayed here; a retry is handed to the callback.
 */
#include "heroes_shop/PopupGachaHero.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Item.h"
#include "data/tables/RandomHero.h"
#include "data/tables/RandomHeroExtention.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPackageExtention.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/system/Format.h"
#include "engine/system/Random.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackage.h"
#include "progression/QuestSystem.h"
#include "progression/QuestType.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Plain int copies, so that these ids can be compared with and passed as the int ids used below,
// such as costId.
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kHero = static_cast<int>(Config::RewardType::Hero);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);
constexpr int kNormalTicket = static_cast<int>(Config::ItemID::NormalTicket);
constexpr int kFixHeroSecond = static_cast<int>(Config::RecordCountKeys::FIX_HERO_GET_SECOND);

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
// Gives null for an unset reference instead of dereferencing it, so optional parts can be handed
// straight to SetActive.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
  return c ? &c->gameObject() : nullptr;
}
void Interactable(const engine::Ref<engine::ui::Button>& button, bool value) {
  if (auto* b = button.get()) b->interactable(value);
}

// Without a GameRoot no tutorial counts as active, so the draw then follows its normal rules.
bool TutorialActive(const std::string& key) {
  auto* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsActive(key);
}

// Null means either that there is no player data or that the item has no entry. StartAction treats
// both as owning zero tickets.
std::shared_ptr<::ItemData> OwnedItem(int id) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return nullptr;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == id) return item;
  return nullptr;
}

// Covers grades 1 to 3; another grade gives an empty key, which SelectItem passes on to
// GetImageColor as it is.
const char* GradeColorKey(int grade) {
  switch (grade) {
    case 3:
      return "CardRank_Unique";
    case 2:
      return "CardRank_Rare";
    case 1:
      return "CardRank_Normal";
    default:
      return "";
  }
}

// Enters and leaves of the opening's states drive the screen's show and hide hooks: the show
// settles in either idle state, and a replayed "Show" (a retry) does not count as a new show.
class GachaStateMachine : public engine::StateBehaviour {
 public:
  // The lookup works because RegisterAssets puts the animator and the popup on the same object.
  // The phase test is what keeps OnShowAfter from running again when a retry passes through the
  // idle state of a popup that is already shown.
  void OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& state) override {
    auto* ui = animator.GetComponent<Kestovar::UIBase>();
    if (!ui) return;
    if ((state.IsName("Idle_01") || state.IsName("Idle_05")) &&
        ui->showPhase() == Kestovar::UIBase::ShowPhase::Showing)
      ui->OnShowAfter();
    else if (state.IsName("Hide"))
      ui->OnHideBefore();
  }
  // Leaving Show means that an opening state takes over, which is the moment for OnShowBefore.
  // ConsumeCanceledHide comes second in its condition so that it is called only when Hide is left;
  // a canceled hide must not run OnHideAfter.
  void OnStateExit(engine::anim::Animator& animator, const engine::StateInfo& state) override {
    auto* ui = animator.GetComponent<Kestovar::UIBase>();
    if (!ui) return;
    if (state.IsName("Show") && ui->showPhase() == Kestovar::UIBase::ShowPhase::Showing)
      ui->OnShowBefore();
    else if (state.IsName("Hide") && !ui->ConsumeCanceledHide())
      ui->OnHideAfter();
  }
};

}  // namespace

// Built on the first call and shared by every popup made from the template. No transition leads
// into Show, so it has to be played by name; from there the open01 or open05 trigger picks the
// branch. With each clip played to its end, Idle_01 is reached after 0.4 + 0.8 = 1.2 seconds and
// Idle_05 after 0.4 + 1.4 = 1.8 seconds.
std::shared_ptr<const engine::anim::AnimatorController> PopupGachaHero::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = [&b](const char* name, float length, bool withBottom) {
          auto c = std::make_shared<engine::AnimationClip>();
          c->name = name;
          c->length = length;
          // The event carries its handler as a string, so this name must stay equal to the one
          // tested in OnAnimationEvent; otherwise OnShowAfterBottom would not be called.
          if (withBottom) c->events.emplace_back(0.2f, "OnShowAfterBottom");
          b.Clip(c);
        };
        clip("Gacha_Show", 0.4f, false);
        clip("Gacha_Open01", 0.8f, false);
        clip("Gacha_Open05", 1.4f, false);
        // The bottom part (retry buttons, prices) comes up just after the opening settles.
        clip("Gacha_Idle01", 0.5f, true);
        clip("Gacha_Idle05", 0.5f, true);
        clip("Gacha_Hide", 0.2f, false);
        b.Trigger("open01").Trigger("open05").Trigger("Hide");
        b.State("Empty", "")
            .State("Show", "Gacha_Show")
            .State("Open_01", "Gacha_Open01")
            .State("Open_05", "Gacha_Open05")
            .State("Idle_01", "Gacha_Idle01")
            .State("Idle_05", "Gacha_Idle05")
            .State("Hide", "Gacha_Hide");
        b.Default("Empty");
        b.Transition("Show", "Open_01", 1.0f, {{"open01"}});
        b.Transition("Show", "Open_05", 1.0f, {{"open05"}});
        b.Transition("Open_01", "Idle_01", 1.0f);
        b.Transition("Open_05", "Idle_05", 1.0f);
        b.Transition("Hide", "Empty", 1.0f);
      });
  return controller;
}

// The listeners capture a checked reference rather than the bare pointer, so a call arriving after
// the popup is gone does nothing. The gem counter follows the player's Cash through a subscription
// instead of being refreshed by each draw.
void PopupGachaHero::Awake() {
  UIBase::Awake();
  engine::Ref<PopupGachaHero> self(this);
  if (auto* b = retryOneBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickRetryOne();
    });
  if (auto* b = retryFiveBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickRetryFive();
    });
  if (auto* go = oneAdTextObj.get())
    if (auto* text = go->GetComponent<engine::ui::Text>()) text->text(SharedPopups::Text("str_free"));
  if (auto* user = PlayerContext::UserData())
    cashWatch_ = user->Cash.Subscribe([self](int value) {
      if (self && self->textCashCnt) self->textCashCnt->text(std::to_string(value));
    });
}

// The cash subscription lasts for the popup's whole life and ends here, while the animator
// subscription in dispose is also ended by Hide.
void PopupGachaHero::OnDestroy() {
  cashWatch_.Dispose();
  dispose.Dispose();
  UIBase::OnDestroy();
}

void PopupGachaHero::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnShowAfterBottom") OnShowAfterBottom();
}

// The order matters: costId must be stored before SetFreeGacha, which uses it to choose the free
// timer, and StartAction must settle showHeroPackageIdx before the idle state is observed. The
// previous subscription is disposed even when there is no animator, so repeated calls do not stack
// up and open the offer twice.
void PopupGachaHero::Set(int hero_rand_idx, int cnt, bool confirmation, int costItemIdx, int oneTryItemCnt,
                         int fiveTryItemCnt, std::function<void(int)> onRetry) {
  // The button is given back by CheckShowHeroPackage or OnShowAfterBottom.
  if (TutorialActive("6")) Interactable(closeBtn, false);
  costId = costItemIdx;
  SetFreeGacha();
  OnRetry = std::move(onRetry);
  StartAction(hero_rand_idx, cnt, confirmation, costItemIdx, oneTryItemCnt, fiveTryItemCnt, false);
  RefreshText();
  dispose.Dispose();
  if (auto* animator = activeAnimator.get()) {
    auto* observer = animator->GetComponent<engine::anim::AnimatorStateObserver>();
    // Adds the observer only when it is absent; the template normally brings one already.
    if (!observer) observer = &animator->gameObject().AddComponent<engine::anim::AnimatorStateObserver>();
    engine::Ref<PopupGachaHero> self(this);
    dispose = observer->Entered().Subscribe([self](const engine::StateInfo& state) {
      if (self && (state.IsName("Idle_01") || state.IsName("Idle_05"))) self->CheckShowHeroPackage();
    });
  }
}

void PopupGachaHero::RefreshText() {
  if (auto* text = oneChanceText.get()) text->text(SharedPopups::Format("str_gacha_type_desc", 1));
  if (auto* text = fiveChanceText.get()) text->text(SharedPopups::Format("str_gacha_type_desc", 5));
}

// Switches the single-draw button between its cost and its free look, and can be called repeatedly
// because it first stops the running countdown. Without stage data it returns after that stop and
// leaves the button as it was.
void PopupGachaHero::SetFreeGacha() {
  StopCoroutine(freeTimeProc);
  auto* stage = PlayerContext::Stage();
  if (!stage) return;
  // The normal ticket has its own free timer; every other cost item uses the special one. Both are
  // absolute times in ticks, so the draw is free once the current time reaches the stored value.
  freeTime = costId == kNormalTicket ? stage->normalFreeGachaTime : stage->specialFreeGachaTime;
  isFreeTime = TimeSystem::GetCurTime().Ticks() >= freeTime;
  SetActive(freeTimeObj.get(), !isFreeTime);
  SetActive(ObjectOf(textOneCostCnt), !isFreeTime);
  SetActive(ObjectOf(ImgOneCostIcon), !isFreeTime);
  SetActive(oneAdsObj.get(), isFreeTime);
  SetActive(oneNoAdsObj.get(), isFreeTime);
  SetActive(oneAdTextObj.get(), isFreeTime);
  if (isFreeTime) {
    // Both icons were switched on just above; exactly one stays, depending on whether
    // advertisements are skipped for this player.
    const bool skip = ProjectUtility::IsSkipAds();
    SetActive(oneAdsObj.get(), !skip);
    SetActive(oneNoAdsObj.get(), skip);
  } else if (gameObject().activeInHierarchy()) {
    freeTimeProc = StartCoroutine(FreeTimeProc());
  }
}

// The remaining time is worked out anew from the absolute end time on each pass, so a late wake-up
// does not add up to a wrong countdown. Fractions are cut off: 90.5 seconds left shows as 90.
engine::Routine PopupGachaHero::FreeTimeProc() {
  for (;;) {
    const int64_t left = freeTime - TimeSystem::GetCurTime().Ticks();
    const int seconds = static_cast<int>(left / engine::TimeSpan::TicksPerSecond);
    if (auto* text = freeTimeText.get())
      text->text(SharedPopups::Format("str_gacha_free_cooltime",
                                      Kestovar::Utility::GetTimeStringFormattingShort(seconds)));
    if (seconds <= 0) {
      // The refresh stops this routine's handle; it ends right after.
      freeTimeProc = {};
      SetFreeGacha();
      co_return;
    }
    co_await engine::WaitForSecondsRealtime{1};
  }
}

// Refreshes the prices, rolls the grades and starts the matching opening. With reTry false it only
// sets the trigger and leaves starting Show to the popup's own show; with reTry true it restarts
// Show itself.
void PopupGachaHero::StartAction(int hero_rand_idx, int cnt, bool confirmation, int costItemIdx,
                                 int oneTryItemCnt, int fiveTryItemCnt, bool reTry) {
  // Clears the offer of the previous draw. From here -1 means no offer, -99 means a prescribed
  // hero was given and offers are off for this draw, and another value is the package to open.
  showHeroPackageIdx = -1;
  auto items = PlayerContext::Table<Kestovar::Item>();
  auto row = items ? items->GetData(costItemIdx) : nullptr;
  auto* config = Config::Instance();
  if (row) {
    auto gemIcon = ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem);
    auto ticketIcon = config ? config->GetDynamicImg(row->icon()) : nullptr;
    auto owned = OwnedItem(costItemIdx);
    const int count = owned ? owned->CountProperty.Value() : 0;
    if (auto* text = textTicketCnt.get()) text->text(owned ? std::to_string(count) : "0");
    auto label = [&](const engine::Ref<engine::ui::Text>& text, const engine::Ref<engine::ui::Image>& icon,
                     int n) {
      // A price is shown in gems as soon as the tickets do not cover the whole draw; there is no
      // mixed price. With 3 tickets, a gem_value of 100 and draws costing 1 and 5, the single draw
      // shows 1 with the ticket icon and the other shows 500 with the gem icon. The product is
      // computed as long long so it cannot overflow int.
      const bool gems = !owned || count < n;
      if (auto* t = text.get())
        t->text(gems ? std::to_string(static_cast<long long>(row->gem_value()) * n) : std::to_string(n));
      if (auto* i = icon.get()) i->sprite(gems ? gemIcon : ticketIcon);
    };
    label(textOneCostCnt, ImgOneCostIcon, oneTryItemCnt);
    label(textFiveCostCnt, ImgFiveCostIcon, fiveTryItemCnt);
  }
  if (auto* image = ImgCostTicketIcon.get()) image->sprite(ProjectUtility::GetItemImg(costItemIdx));
  auto odds = PlayerContext::Table<Kestovar::RandomHero>();
  auto* animator = activeAnimator.get();
  // A count above 1 fills all kSlots cards, whatever the exact number is.
  if (cnt > 1) {
    for (int i = 0; i < kSlots; ++i) {
      // The confirmation applies to the first slot alone; the others are rolled with it off.
      // Without the odds table the grade becomes -1.
      const int grade =
          odds ? Kestovar::RandomHeroExtention::GetGrade(*odds, hero_rand_idx, confirmation && i == 0) : -1;
      SelectItem(i, grade);
      if (i == 0 && confirmation) SendMileageGachaLog(grade);
    }
    if (animator) {
      // A trigger can stay set until a transition uses it, so the other one is cleared first; a
      // leftover could send Show into the wrong opening.
      animator->ResetTrigger("open01");
      animator->SetTrigger("open05");
    }
  } else {
    const int grade = odds ? Kestovar::RandomHeroExtention::GetGrade(*odds, hero_rand_idx, confirmation) : -1;
    SelectItem(0, grade);
    if (confirmation) SendMileageGachaLog(grade);
    if (animator) {
      animator->ResetTrigger("open05");
      animator->SetTrigger("open01");
    }
  }
  if (reTry && animator) animator->Play("Show", 0, 0.0f);
}

// Picks with equal chance among the heroes of the grade. Returns -1 when the table is missing or
// no hero matches; the empty check must come before the pick, which would otherwise index an empty
// list.
int PopupGachaHero::GetRandomHeroByGrade(int grade) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  if (!heroes) return -1;
  std::vector<int> candidates;
  for (const auto& row : heroes->DataList())
    if (row && row->grade() == grade) candidates.push_back(row->idx());
  if (candidates.empty()) return -1;
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

// Chooses the hero for one slot, draws its card and grants it. Later steps override earlier ones:
// the random candidate, then a prescribed hero, then the tutorial's hero. The checks at the top
// come before any change to records or rewards, so a rejected call leaves no trace.
void PopupGachaHero::SelectItem(int idx, int grade) {
  auto* user = PlayerContext::UserData();
  auto* stage = PlayerContext::Stage();
  if (!user || !stage || idx < 0 || idx >= kSlots) return;
  const int candidate = GetRandomHeroByGrade(grade);
  int hero = -1;
  if (fixHeroIdx == -1) {
    hero = candidate;
    // The first grade 3 result outside the prescribed branch is replaced by a configured hero. The
    // record count is raised at once, so a second grade 3 in the same draw already keeps its
    // random hero.
    if (grade == 3 && user->GetRecordCount(kFixHeroSecond) == 0) {
      hero = PlayerContext::Define("second_special_draw_hero_idx");
      user->AddRecordCount(kFixHeroSecond, 1);
    }
  } else {
    // A prescribed hero is used up by one slot: in a draw of several, slot 0 takes it and slot 1
    // already finds -1 and goes back to the random pick. The -99 also blocks package offers for
    // the remaining slots.
    hero = fixHeroIdx;
    fixHeroIdx = -1;
    showHeroPackageIdx = -99;
  }
  // Comes last so that it wins over both branches above, and it applies to every slot drawn while
  // this tutorial is active.
  if (TutorialActive("3")) hero = PlayerContext::Define("first_normal_draw_hero_idx");
  if (hero < 0) return;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hero) : nullptr;
  if (!row) {
    // A mistyped prescribed hero would later show as a card of nothing: it is left out altogether.
    engine::Debug::LogError(
        engine::Format("PopupGachaHero: no HeroBasic row {0}; the draw gives nothing", hero));
    // Leaving before the push keeps the result list, the reward and the quest count in step: a
    // hero enters all of them or none.
    return;
  }
  HeroList.push_back(hero);
  auto* config = Config::Instance();
  if (config) {
    if (auto* image = heroResultIConsImgs[idx].get()) image->sprite(config->GetUnitBodyImg(row->icon()));
    const engine::Color color = config->GetImageColor(GradeColorKey(row->grade()));
    if (auto* particles = heroResultParticles[idx].get()) particles->main.startColor = color;
    if (auto* image = heroResultIEffectImgs[idx].get()) image->color(color);
    if (auto* image = heroResultGradeImgs[idx].get()) image->sprite(config->GetHeroGradeImg(row->grade()));
  }
  if (auto* text = heroResultNameText[idx].get()) text->text(SharedPopups::Text(row->name()));
  auto record = stage->GetHero(hero);
  // Read before SetReward below, so the mark reflects the hero's state before this slot's own
  // grant.
  SetActive(heroResultNew[idx].get(), record && record->IsLockProperty.Value());
  // At most one offer per draw. If slot 0 finds package 12, slot 1 skips this block even for a
  // hero without a record; that hero's record stays at zero, so its offer can still come in a
  // later draw. A hero that is looked up is recorded even when no package is found, and the next
  // slot may then still find one.
  if (showHeroPackageIdx == -1 && user->GetRecordCount(hero) == 0) {
    auto packages = PlayerContext::Table<Kestovar::ShopPackage>();
    showHeroPackageIdx = packages ? Kestovar::ShopPackageExtention::GetHeroPackageIndex(*packages, hero) : -1;
    user->AddRecordCount(hero, 1);
    // Only an offer to come holds the close button until the reveal ends: with no package the reveal
    // gives the button back nowhere (a retry inside the open popup has no show to do it).
    if (showHeroPackageIdx != -1) Interactable(closeBtn, false);
  }
  user->SetReward(kHero, hero, engine::BigInteger(1));
  // Counted per granted hero and not per draw, so a draw of five valid heroes adds 5.
  if (auto* root = GameRoot::Instance())
    root->QuestSystem().AddActiveQuestValue(QuestType::HeroGacha, 1, false);
}

// Receives the rolled grade, which can differ from the grade of the hero shown when a prescribed
// or tutorial hero replaced the pick.
void PopupGachaHero::SendMileageGachaLog(int grade) {
  auto* stage = PlayerContext::Stage();
  // No main stage cleared yet: there is no highest stage to report.
  const int stageNum = stage && stage->MainHighStage ? stage->MainHighStage->stageNum : 0;
  PlayerContext::SendEvent("m_mileage_gacha", {KvParameter("stage", stageNum), KvParameter("grade", grade)});
}

// Runs on entering an idle state, so the offer appears after the cards are revealed. The close
// button is released before the UI manager is looked up; a missing manager then costs the offer
// but does not leave the popup locked.
void PopupGachaHero::CheckShowHeroPackage() {
  if (showHeroPackageIdx == -99 || showHeroPackageIdx == -1) return;
  Interactable(closeBtn, true);
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // Copied to a local so that the setup callback carries the number itself and does not depend on
  // this popup.
  const int package = showHeroPackageIdx;
  ui->OpenUI<PopupPackage>([package](PopupPackage& popup) { popup.Set(package); });
}

// Reached through the clip event 0.2 seconds into either idle clip, for a retry as well as for the
// first show.
void PopupGachaHero::OnShowAfterBottom() {
  Interactable(closeBtn, true);
  InvokeOnce(OnBottomShowAfter);
}

void PopupGachaHero::OnClickRetryOne() {
  OnClickRetry(1);
}
void PopupGachaHero::OnClickRetryFive() {
  OnClickRetry(5);
}

// Both buttons are locked before the callback runs, so a quick second tap cannot start another
// draw, and are released after half a second. SetFreeGacha follows the callback so that the button
// shows the free time as the callback left it.
void PopupGachaHero::OnClickRetry(int cnt) {
  Interactable(retryOneBtn, false);
  Interactable(retryFiveBtn, false);
  if (OnRetry) OnRetry(cnt);
  SetFreeGacha();
  engine::Ref<PopupGachaHero> self(this);
  if (gameObject().activeInHierarchy())
    StartCoroutine(WaitTime(0.5f, [self] {
      // The popup may have been destroyed during the wait, so the reference is checked again
      // before its buttons are touched.
      if (!self) return;
      Interactable(self->retryOneBtn, true);
      Interactable(self->retryFiveBtn, true);
    }));
}

// The callback is taken by value on purpose: it then lives in the coroutine's own frame during the
// wait, whereas a reference to the caller's temporary would dangle.
engine::Routine PopupGachaHero::WaitTime(float seconds, std::function<void()> callback) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (callback) callback();
}

// Ends the idle subscription first, so a popup that is closing cannot open a package offer any
// more. The next Set subscribes again.
void PopupGachaHero::Hide() {
  dispose.Dispose();
  UIBase::Hide();
}

void PopupGachaHero::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupGachaHero",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupGachaHero>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1000, 1400};
        options.dimCloses = false;
        // The template's standard animation is turned off because the controller attached below
        // drives this popup's show and hide.
        options.animated = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        if (parts.closeButton)
          parts.closeButton->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::GachaClose;
        auto& animator = root.AddComponent<engine::anim::Animator>();
        animator.controller = Controller();
        animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
        // One instance serves every popup, which works only because GachaStateMachine has no
        // fields and finds its popup through the animator it is given. State added to it would be
        // shared between popups.
        static const std::shared_ptr<GachaStateMachine> behaviour = std::make_shared<GachaStateMachine>();
        animator.AddBehaviour(behaviour);
        root.AddComponent<engine::anim::AnimatorStateObserver>();
        popup.activeAnimator = &animator;
        // Must match the state name in Controller.
        popup.uiShowStateName = "Show";
        // The close control unlocks with the reveal (OnShowAfterBottom) or the package offer; the
        // timer is only a safety net for an opening that never plays.
        popup.touchLockTime = 10;
        engine::GameObject& content = *parts.content;
        for (int i = 0; i < kSlots; ++i) {
          // Spreads the cards around the centre in steps of 185: slot 0 lies at -370 and slot 2 at
          // 0. The cards are 170 wide, which leaves a gap of 15.
          const float x = (static_cast<float>(i) - 2) * 185;
          engine::GameObject& slot =
              SharedPopups::AddBox(content, "Slot" + std::to_string(i), {x, 300}, {170, 320});
          engine::ui::Image& effect = SharedPopups::AddImage(slot, "Effect", {0, 0}, {170, 320});
          popup.heroResultIEffectImgs[i] = &effect;
          popup.heroResultParticles[i] = &effect.gameObject().AddComponent<engine::ParticleSystem>();
          popup.heroResultIConsImgs[i] = &SharedPopups::AddImage(slot, "Body", {0, 20}, {150, 200});
          popup.heroResultGradeImgs[i] = &SharedPopups::AddImage(slot, "Grade", {0, -110}, {100, 40});
          popup.heroResultNameText[i] = &SharedPopups::AddText(slot, "Name", {0, -145}, {170, 36}, 24);
          engine::GameObject& mark =
              SharedPopups::AddImage(slot, "New", {-55, 135}, {60, 36}, {1, 0.3f, 0.3f, 1}).gameObject();
          // Hidden until SelectItem decides whether the card needs the mark.
          mark.SetActive(false);
          popup.heroResultNew[i] = &mark;
        }
        popup.textConfirmationDesc =
            &SharedPopups::AddText(content, "ConfirmationDesc", {0, 60}, {900, 44}, 28);
        popup.ImgCostTicketIcon = &SharedPopups::AddImage(content, "TicketIcon", {-380, 560}, {56, 56});
        popup.textTicketCnt = &SharedPopups::AddText(content, "TicketCnt", {-290, 560}, {140, 44}, 28);
        SharedPopups::AddImage(content, "CashIcon", {260, 560}, {56, 56})
            .sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem));
        popup.textCashCnt = &SharedPopups::AddText(content, "CashCnt", {360, 560}, {160, 44}, 28);

        popup.retryOneBtn = &SharedPopups::AddButton(content, "RetryOneBtn", {-220, -300}, {380, 160});
        engine::GameObject& one = popup.retryOneBtn->gameObject();
        popup.oneChanceText = &SharedPopups::AddText(one, "Title", {0, 40}, {360, 44}, 28);
        popup.ImgOneCostIcon = &SharedPopups::AddImage(one, "CostIcon", {-60, -30}, {48, 48});
        popup.textOneCostCnt = &SharedPopups::AddText(one, "CostCnt", {30, -30}, {160, 44}, 28);
        // The advertisement icons share the place of the cost icon, and the free text that of the
        // cost count. SetFreeGacha must therefore keep the two sets exclusive, or they would be
        // drawn over each other.
        popup.oneAdsObj = &SharedPopups::AddImage(one, "AdsIcon", {-60, -30}, {48, 48}).gameObject();
        popup.oneNoAdsObj = &SharedPopups::AddImage(one, "NoAdsIcon", {-60, -30}, {48, 48}).gameObject();
        popup.oneAdTextObj = &SharedPopups::AddText(one, "FreeText", {30, -30}, {160, 44}, 28).gameObject();
        // The countdown text is a child of this box, so switching the box off hides the text too.
        // The box belongs to the content and not to the button, just below which it sits.
        popup.freeTimeObj = &SharedPopups::AddBox(content, "FreeTime", {-220, -410}, {380, 44});
        popup.freeTimeText =
            &SharedPopups::AddText(*popup.freeTimeObj, "FreeTimeText", {0, 0}, {380, 44}, 24);

        popup.retryFiveBtn = &SharedPopups::AddButton(content, "RetryFiveBtn", {220, -300}, {380, 160});
        engine::GameObject& five = popup.retryFiveBtn->gameObject();
        popup.fiveChanceText = &SharedPopups::AddText(five, "Title", {0, 40}, {360, 44}, 28);
        popup.ImgFiveCostIcon = &SharedPopups::AddImage(five, "CostIcon", {-60, -30}, {48, 48});
        popup.textFiveCostCnt = &SharedPopups::AddText(five, "CostCnt", {30, -30}, {160, 44}, 28);
      },
      true);
}
