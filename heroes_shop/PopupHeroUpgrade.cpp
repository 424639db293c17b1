/*
 * Runs one level-up of a hero, from the bonus roll through the reels to the final stats. Init
 * keeps the stats, sp and level from before the level-up and rolls a bonus; the show clip then
 * calls SetHeroImage, which applies the level-up, and SetRollingStart, which turns the reels. Each
 * stopped reel reports to OnSlotStop, and the last one frees the OK button. A re-roll draws a new
 * bonus from the kept values and turns the unlocked reels again. Settle writes the final bonus
 * into the hero once, whichever way the popup closes. The flags levelApplied_ and settled_ keep
 * these steps in order.
 */
#include "heroes_shop/PopupHeroUpgrade.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/KvParameter.h"
#include "data/player/NotificationCategory.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/routine/Routine.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ItemHeroUpgradeSlot.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);
// CheckTutorial and OnClickReset must ask about the same tutorial, so both take the id from here.
constexpr const char* kTutorial = "9";

void Interactable(const engine::Ref<engine::ui::Button>& button, bool value) {
  if (auto* b = button.get()) b->interactable(value);
}

// The two kinds round differently: a time is cut to a whole number, so 12.9 counts as 12, while
// other values round half to even, so 2.5 becomes 2 and 3.5 becomes 4.
std::string StatText(float value, bool time) {
  if (time) return Kestovar::Utility::GetTimeStringFormattingShort(static_cast<int>(value));
  return Kestovar::Utility::CalculateStatToString(engine::BigInteger::FromRoundedHalfEven(value));
}

// Screen hooks from the popup's own states: "Idle" ends the show, "Hide" starts the hide and
// "HideAfter" runs the hide step.
class UpgradeStateMachine : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& state) override {
    auto* ui = animator.GetComponent<Kestovar::UIBase>();
    if (!ui) return;
    if (state.IsName("Idle"))
      ui->OnShowAfter();
    else if (state.IsName("Hide"))
      ui->OnHideBefore();
    else if (state.IsName("HideAfter") && !ui->ConsumeCanceledHide())
      ui->OnHideAfter();
  }
  void OnStateExit(engine::anim::Animator& animator, const engine::StateInfo& state) override {
    auto* ui = animator.GetComponent<Kestovar::UIBase>();
    if (ui && state.IsName("Show")) ui->OnShowBefore();
  }
};

}  // namespace

// ---------------------------------------------------------------- stat rows

std::string PopupHeroUpgrade::HeroStatUI::OriginText() const {
  return StatText(timeStat ? static_cast<float>(static_cast<int>(originStat)) : originStat, timeStat);
}

void PopupHeroUpgrade::HeroStatUI::SetOriginStat(float value) {
  originStat = value;
  if (auto* text = statText.get()) text->text(OriginText());
}

// Puts the bonus on a second line under the base value. A time stat shows it with a minus, since
// its bonus shortens the time; the other stats show a plus. Without a Config the bonus stays
// white.
void PopupHeroUpgrade::HeroStatUI::SetUpStat(float bonus) {
  const std::string part =
      timeStat ? "(-" + StatText(bonus, true) + ")" : "(+" + StatText(bonus, false) + ")";
  engine::Color color{1, 1, 1, 1};
  if (auto* config = Config::Instance()) color = config->GetTextColor("CardRank_Unique");
  if (auto* text = statText.get())
    text->text(OriginText() + "\n" + ProjectUtility::GetColoredText(color, part));
}

// ---------------------------------------------------------------- popup

engine::Color PopupHeroUpgrade::GetTierColor(int tier) {
  // Tier 0 is the best one and 1 the next; every other value falls to the Rare color.
  const char* key = tier == 0 ? "Hero_Upgrade_Max" : tier == 1 ? "Hero_Upgrade_Unique" : "Hero_Upgrade_Rare";
  auto* config = Config::Instance();
  return config ? config->GetTextColor(key) : engine::Color{1, 1, 1, 1};
}

// The same grades, 2 and 3, are told apart again for the event in OnClickReset, so a new grade has
// to be added in both places.
int PopupHeroUpgrade::ResetPrice(int grade) {
  switch (grade) {
    case 2:
      return PlayerContext::Define("hero_upgrade_reset_gem_value_a");
    case 3:
      return PlayerContext::Define("hero_upgrade_reset_gem_value_s");
    default:
      // An unknown grade would otherwise re-roll for nothing; it pays like the stat lists treat it.
      return PlayerContext::Define("hero_upgrade_reset_gem_value");
  }
}

void PopupHeroUpgrade::Awake() {
  UIBase::Awake();
  engine::Ref<PopupHeroUpgrade> self(this);
  if (auto* b = okBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickOkBtn();
    });
  if (auto* b = resetBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickReset();
    });
  if (auto* animator = activeAnimator.get()) {
    auto* observer = animator->GetComponent<engine::anim::AnimatorStateObserver>();
    // The template already carries an observer; this covers an animator that was set up without
    // one.
    if (!observer) observer = &animator->gameObject().AddComponent<engine::anim::AnimatorStateObserver>();
    // A popup closed by any other way than OK still settles its level-up before it goes.
    hideWatch_ = observer->Entered().Subscribe([self](const engine::StateInfo& state) {
      if (self && state.IsName("Hide")) self->Settle();
    });
  }
}

// The names must match the events that Controller puts into the show clip; other names are
// ignored.
void PopupHeroUpgrade::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "SetHeroImage")
    SetHeroImage();
  else if (e.functionName == "SetRollingStart")
    SetRollingStart();
}

void PopupHeroUpgrade::Init(int hid) {
  // Drops the Cash subscription of an earlier visit, so that opening the popup again does not
  // stack them.
  disposables.Clear();
  // Both flags start afresh for each visit; a settled_ left true would make SetHeroImage skip the
  // next level-up.
  levelApplied_ = false;
  settled_ = false;
  engine::Ref<PopupHeroUpgrade> self(this);
  if (auto* user = PlayerContext::UserData())
    disposables.Add(user->Cash.Subscribe([self](int value) {
      if (self && self->cashText) self->cashText->text(engine::Format("{0}", value));
    }));
  auto* stage = PlayerContext::Stage();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  heroData = stage ? stage->GetHero(hid) : nullptr;
  tableData = heroes ? heroes->GetData(hid) : nullptr;
  heroIndex = hid;
  if (!heroData || !tableData) {
    engine::Debug::LogError(engine::Format("PopupHeroUpgrade: no hero {0}; nothing to level up", hid));
    // Also cleared when only the table row is missing, so the later steps can test heroData alone.
    // SetHeroImage, SetRollingStart and Settle then return at once.
    heroData = nullptr;
    return;
  }
  // Locks belong to one visit: any left in the record by an earlier one are dropped.
  heroData->upgradeStat.UnlockAll();
  // These three must be taken before SetHeroImage changes the hero. Re-rolls and Settle count from
  // them, not from stats that already hold a bonus.
  originStat = heroData->stats;
  originSp = heroData->HeroSp;
  originLevel = heroData->Level;
  heroData->upgradeStat.SetRandomStat(originStat, originLevel);
  // Has to run before the price is set, because it decides runTuto.
  CheckTutorial();
  if (runTuto) {
    // A price of 0 makes the tutorial's re-roll free, and OnClickReset then writes no cash log.
    cashPrice = 0;
    if (auto* text = resetPriceText.get()) text->text(SharedPopups::Text("str_free"));
    const BaseStat origin = heroData->stats;
    heroData->upgradeStat.SetTutorialStat(origin, true);
    // A skipped tutorial leaves the popup open: from its end on, a re-roll has its price again.
    if (auto* root = GameRoot::Instance())
      root->TutorialSystem().AddTutorialEndHandler([self] {
        PopupHeroUpgrade* popup = self.get();
        // The tutorial can end after the popup is gone or has been opened for a hero without a
        // row.
        if (!popup || !popup->tableData) return;
        popup->cashPrice = ResetPrice(popup->tableData->grade());
        if (auto* text = popup->resetPriceText.get()) text->text(engine::Format("{0}", popup->cashPrice));
      });
  } else {
    cashPrice = ResetPrice(tableData->grade());
    if (auto* text = resetPriceText.get()) text->text(engine::Format("{0}", cashPrice));
  }
  for (int i = 0; i < kSlots; ++i) {
    // Row 2 is the time stat, which SetData fills from hpr; rows 0 and 1 are attack and hit
    // points.
    statUI[i].Init(i == 2);
    if (auto* slot = slotArr[i].get()) {
      slot->Init(i, heroData);
      slot->OnLockedSlot = [self](int type) {
        if (self) self->OnLockedSlot(type);
      };
    }
  }
  if (auto* config = Config::Instance()) {
    if (auto* image = gradeImage.get()) image->sprite(config->GetHeroGradeImg(tableData->grade()));
    if (auto* image = heroImage.get()) image->sprite(config->GetUnitBodyImg(tableData->icon()));
  }
  if (auto* text = nameText.get()) text->text(SharedPopups::Text(tableData->name()));
  if (auto* text = levelText.get()) text->text(std::to_string(originLevel));
  if (auto* text = spText.get()) text->text(std::to_string(originSp));
  // Both buttons wait for the roll. OK is enabled once all reels have stopped, or by SetHeroImage
  // when the hero cannot level up.
  Interactable(okBtn, false);
  Interactable(resetBtn, false);
  SetData();
}

// Starts the tutorial only for a player with no unlocked hero at level 2 or higher. If one is
// already there, say at level 3, the tutorial is marked as cleared and the popup runs as usual.
// The check has to come before the level-up, which would itself raise a hero from 1 to 2.
void PopupHeroUpgrade::CheckTutorial() {
  runTuto = false;
  auto* root = GameRoot::Instance();
  if (!root || root->TutorialSystem().IsClearTuto(kTutorial)) return;
  bool raised = false;
  if (auto* stage = PlayerContext::Stage())
    for (const auto& [idx, hero] : stage->HeroState)
      if (hero && !hero->IsLock && hero->Level >= 2) raised = true;
  if (raised) {
    root->TutorialSystem().TutoClear(kTutorial);
  } else {
    root->TutorialSystem().StartTutorial(kTutorial);
    runTuto = true;
  }
}

void PopupHeroUpgrade::SetData() {
  // Attack goes through GetHeroAttackValue here and for its bonus in OnSlotStop, so that both
  // lines of the row are on the same scale.
  statUI[0].SetOriginStat(static_cast<float>(ProjectUtility::GetHeroAttackValue(originStat.atk, heroIndex)));
  statUI[1].SetOriginStat(originStat.hp);
  statUI[2].SetOriginStat(static_cast<float>(originStat.hpr));
}

void PopupHeroUpgrade::Show() {
  // Writes the balance directly, so the label is right on opening without waiting for Cash to
  // change.
  if (auto* user = PlayerContext::UserData())
    if (auto* text = cashText.get()) text->text(engine::Format("{0}", user->Cash.Value()));
  UIBase::Show();
}

void PopupHeroUpgrade::SetHeroImage() {
  // The flags make a repeated animation event harmless: the level goes up at most once per visit.
  if (!heroData || levelApplied_ || settled_) return;
  if (!heroData->CanUpgrade()) {
    // The level-up would not happen (cards short, last level, no level-ups left): the bonus is not
    // given either, and OK only closes.
    engine::Debug::LogError(
        engine::Format("PopupHeroUpgrade: hero {0} cannot level up; nothing applied", heroIndex));
    // Marking the visit as settled also stops SetRollingStart, OnClickReset and Settle, so no reel
    // turns and no bonus is written.
    settled_ = true;
    Interactable(okBtn, true);
    return;
  }
  levelApplied_ = true;
  heroData->ApplyUpStat();
  // The tier is filed under the level before the level-up. OnClickReset and Settle pass
  // originLevel too, so a re-roll addresses the same entry.
  heroData->SetUpgradeTier(originLevel);
  heroData->IncreaseLevel(1);
  // Comes after ApplyUpStat, so the heal uses the hit points with the new bonus in them.
  heroData->SetRecovery(heroData->stats.hp);
  // A full heal ends the recovery now, not only once the clock has moved on.
  heroData->SetRecoveryNow(false);
  if (auto* text = levelText.get()) text->text(std::to_string(heroData->Level));
  if (auto* text = upCountText.get())
    text->text(SharedPopups::Format("str_upgrade_count", engine::Format("{0}", heroData->GetLeftUpCount())));
  if (auto* text = spText.get()) text->text(std::to_string(heroData->HeroSp));
  if (auto* root = GameRoot::Instance())
    root->GameNotification().UpdateNotification(NotificationCategory::HeroUpgrade);
}

void PopupHeroUpgrade::SetRollingStart() {
  // The reels may turn only between the level-up and its settling; the show clip therefore has to
  // fire SetHeroImage first.
  if (!heroData || !levelApplied_ || settled_) return;
  Interactable(okBtn, false);
  Interactable(resetBtn, false);
  // A re-roll while reels still turn (a lock change can enable it) starts the stops afresh, so no
  // stop of the earlier roll counts for this one.
  StopAllCoroutines();
  slotStopedCount = 0;
  engine::Ref<PopupHeroUpgrade> self(this);
  for (int i = 0; i < kSlots; ++i) {
    auto* slot = slotArr[i].get();
    if (!slot) {
      // A missing or locked reel counts as stopped from the start, as it will send no stop. With
      // one reel locked the count begins at 1 and the others bring it up to kSlots.
      ++slotStopedCount;
      continue;
    }
    if (slot->IsLock()) {
      ++slotStopedCount;
      continue;
    }
    slot->ResetItem();
    // Called with the values from before the level-up, the same ones the bonus was rolled from.
    slot->SetReward(originStat, originLevel, heroIndex);
    slot->StartRoll();
    slot->OnSlotStop = [self](int type) {
      if (self) self->OnSlotStop(type);
    };
    // The delay goes by the reel's index, not by how many are turning: with reel 0 locked, reel 1
    // still waits kFirstStop + kStopStep.
    if (gameObject().activeInHierarchy()) StartCoroutine(StopLater(i, kFirstStop + kStopStep * i));
  }
  // Ends the sound of a roll that was cut short before the ref is overwritten; otherwise nothing
  // could stop it any more.
  StopRollingSound();
  if (auto* sound = Kestovar::SoundPlayer::Instance())
    rollingSound = sound->PlaySound("effect_vorel_slot_start");
  if (slotStopedCount >= kSlots) {
    // Nothing rolls (every reel locked): the roll has settled already.
    StopRollingSound();
    Interactable(okBtn, true);
    // The argument is not used by OnLockedSlot; the call is made to set the re-roll button from
    // the locks.
    OnLockedSlot(-1);
    InvokeOnce(onSlotStop);
  }
}

// The reel is looked up after the wait, not before, so one that went away in the meantime is
// skipped.
engine::Routine PopupHeroUpgrade::StopLater(int index, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (auto* slot = slotArr[index].get()) slot->StopRoll();
}

// Shows the bonus of the reel that stopped, and counts it. The values were fixed when the bonus
// was rolled; the reels only reveal them.
void PopupHeroUpgrade::OnSlotStop(int statType) {
  if (!heroData) return;
  const HeroUpgradeStat& up = heroData->upgradeStat;
  switch (statType) {
    case 0:
      statUI[0].SetUpStat(static_cast<float>(ProjectUtility::GetHeroAttackValue(up.atk, heroIndex)));
      break;
    case 1:
      statUI[1].SetUpStat(up.hp);
      break;
    case 2:
      statUI[2].SetUpStat(static_cast<float>(up.hpr));
      break;
    default:
      break;
  }
  ++slotStopedCount;
  // Tests for equality, so the finish runs on the stop that completes the count and not again on a
  // later one.
  if (slotStopedCount == kSlots) {
    Interactable(okBtn, true);
    OnLockedSlot(statType);
    InvokeOnce(onSlotStop);
  }
  StopRollingSound();
}

// Clearing the ref turns a further call into a no-op, which the callers rely on: each reel stop,
// each new roll and OnDisable come through here.
void PopupHeroUpgrade::StopRollingSound() {
  if (auto* source = rollingSound.get()) source->Stop();
  rollingSound = nullptr;
}

// Allows a re-roll while at least one reel is unlocked, since with all of them locked the player
// would pay for no change. It runs on lock changes as well as at the end of a roll.
void PopupHeroUpgrade::OnLockedSlot(int) {
  bool all = true;
  for (auto& slot : slotArr)
    if (!slot || !slot->IsLock()) all = false;
  Interactable(resetBtn, !all);
}

void PopupHeroUpgrade::OnClickReset() {
  if (!heroData || !tableData || settled_) return;
  // The cost is checked before anything is taken; if it fails, the old roll and its locks stay as
  // they are.
  if (!ProjectUtility::CheckCost(kCurrency, kGem, engine::BigInteger(cashPrice), true)) return;
  if (auto* user = PlayerContext::UserData())
    user->SetReward(kCurrency, kGem, engine::BigInteger(-cashPrice));
  if (cashPrice > 0) ProjectUtility::ConsumeCashLog(cashPrice, LogCostCashType::HeroUpgradeStatReset, false);
  auto* stage = PlayerContext::Stage();
  auto last = stage ? stage->GetLastPlayMainStage() : nullptr;
  const int grade = tableData->grade();
  PlayerContext::SendEvent("m_h_upg_retry",
                           {KvParameter("stage", last ? last->stageNum : 0), KvParameter("h_idx", heroIndex),
                            KvParameter("h_grade", grade == 2   ? std::string("A")
                                                   : grade == 3 ? std::string("S")
                                                                : std::string("B")),
                            KvParameter("lv", heroData->Level)});
  auto* root = GameRoot::Instance();
  HeroUpgradeStat& up = heroData->upgradeStat;
  // Asks whether the tutorial is active now instead of reading runTuto, which stays true after a
  // skip. A re-roll after a skip is then random and paid.
  if (root && root->TutorialSystem().IsActive(kTutorial)) {
    // The tutorial's values come from the row of the level the hero had before this level-up.
    const int level = up.level;
    // The level is swapped only for the call and put back right after, as the record already
    // belongs to the raised level.
    up.level = originLevel;
    up.SetTutorialStat(originStat, false);
    up.level = level;
  } else {
    // Rolls from originStat, because heroData->stats already holds the first bonus from
    // SetHeroImage.
    up.SetRandomStat(originStat, originLevel);
  }
  // The new roll may have another tier, so the one stored for this level is written again before
  // the reels start.
  heroData->SetUpgradeTier(originLevel);
  SetRollingStart();
}

// Writes the last roll into the hero, at most once per visit. OK, Hide, the Hide state, OnDisable
// and OnDestroy all call it, and the first call after the level-up does the work. Before the
// level-up it does nothing, so a popup closed that early gives no bonus.
void PopupHeroUpgrade::Settle() {
  if (!heroData || !levelApplied_ || settled_) return;
  // Set before the work, so that a close set off by one of the calls below cannot settle a second
  // time.
  settled_ = true;
  // Passes the stats and sp from before the level-up, so the final roll takes the place of the one
  // applied in SetHeroImage instead of adding to it.
  heroData->ApplyUpStat(originStat, originSp);
  heroData->SetUpgradeTier(originLevel);
  heroData->upgradeStat.UnlockAll();
  // Comes last, so that whatever follows the level finds the final stats and tier in place.
  heroData->LevelProperty.ForceSet(heroData->Level);
}

void PopupHeroUpgrade::OnClickOkBtn() {
  Settle();
  Hide();
}

void PopupHeroUpgrade::Hide() {
  Settle();
  // The cash label stops following the balance here; the next Init subscribes again.
  disposables.Clear();
  UIBase::Hide();
}

void PopupHeroUpgrade::OnDisable() {
  // Deactivated without its hide (a scene change, the game quitting): the level-up still settles.
  Settle();
  // Pending StopLater calls end here, so no reel is stopped on a popup that is switched off.
  StopAllCoroutines();
  StopRollingSound();
  UIBase::OnDisable();
}

void PopupHeroUpgrade::OnDestroy() {
  Settle();
  // Released only here because it was made in Awake and serves every visit.
  hideWatch_.Dispose();
  disposables.Clear();
  UIBase::OnDestroy();
}

// Builds the controller on the first call and shares it between all popups of this type. It rests
// in Empty until Show is played, then goes on to Idle; Hide leads through HideAfter back to Empty.
std::shared_ptr<const engine::anim::AnimatorController> PopupHeroUpgrade::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto show = std::make_shared<engine::AnimationClip>();
        show->name = "HeroUpgrade_Show";
        // Has to reach past 0.4, the time of the last event below, for the reels to start.
        show->length = kShowLength;
        // The portrait lands (the level-up), then the reels start.
        show->events.emplace_back(0.2f, "SetHeroImage");
        show->events.emplace_back(0.4f, "SetRollingStart");
        auto hide = std::make_shared<engine::AnimationClip>();
        hide->name = "HeroUpgrade_Hide";
        // With HideAfter's 0.05 the way from Hide to Empty takes 0.25 in all.
        hide->length = 0.2f;
        auto after = std::make_shared<engine::AnimationClip>();
        after->name = "HeroUpgrade_HideAfter";
        after->length = 0.05f;
        b.Clip(show).Clip(hide).Clip(after);
        b.Trigger("Hide");
        b.State("Empty", "")
            .State("Show", "HeroUpgrade_Show")
            .State("Idle", "")
            .State("Hide", "HeroUpgrade_Hide")
            .State("HideAfter", "HeroUpgrade_HideAfter");
        b.Default("Empty");
        b.Transition("Show", "Idle", 1.0f);
        b.Transition("Hide", "HideAfter", 1.0f);
        b.Transition("HideAfter", "Empty", 1.0f);
      });
  return controller;
}

void PopupHeroUpgrade::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroUpgrade",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroUpgrade>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1300};
        // Neither a close button nor a tap on the dimmed background ends the popup, which leaves
        // OK as its own way out.
        options.closeButton = false;
        options.dimCloses = false;
        // The popup brings its own animator below, whose clip events drive the level-up, so the
        // builder adds no animation.
        options.animated = false;
        options.title = " ";
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        if (parts.title)
          parts.title->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_upgrade_title";
        auto& animator = root.AddComponent<engine::anim::Animator>();
        animator.controller = Controller();
        // Unscaled time keeps the show, and with it the level-up, going while the game's time is
        // stopped.
        animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
        // One object serves all popups, which works because the class has no fields and takes the
        // popup from the animator on each call.
        static const std::shared_ptr<UpgradeStateMachine> behaviour = std::make_shared<UpgradeStateMachine>();
        animator.AddBehaviour(behaviour);
        root.AddComponent<engine::anim::AnimatorStateObserver>();
        popup.activeAnimator = &animator;
        // Must be the name of the state in Controller that plays the show clip.
        popup.uiShowStateName = "Show";
        engine::GameObject& content = *parts.content;
        SharedPopups::AddImage(content, "CashIcon", {260, 580}, {56, 56})
            .sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem));
        popup.cashText = &SharedPopups::AddText(content, "CashText", {360, 580}, {160, 44}, 28);
        popup.gradeImage = &SharedPopups::AddImage(content, "Grade", {-300, 500}, {100, 40});
        popup.nameText = &SharedPopups::AddText(content, "Name", {0, 500}, {400, 44}, 32);
        popup.levelText = &SharedPopups::AddText(content, "Level", {300, 500}, {120, 44}, 32);
        popup.heroImage = &SharedPopups::AddImage(content, "Body", {-220, 300}, {260, 300});
        popup.spText = &SharedPopups::AddText(content, "Sp", {-220, 130}, {260, 40}, 28);
        // The rows step down by 90 from 380, so the first three sit at 380, 290 and 200, in the
        // order SetData fills them.
        for (int i = 0; i < kSlots; ++i)
          popup.statUI[i].statText = &SharedPopups::AddText(content, "Stat" + std::to_string(i),
                                                            {200, 380.0f - 90 * i}, {360, 80}, 26);
        engine::GameObject& reels = SharedPopups::AddBox(content, "Reels", {0, -150}, {820, 480});
        // The index is also the stat that the reel stands for: OnSlotStop and slotArr[1] below
        // count on this order.
        for (int i = 0; i < kSlots; ++i) popup.slotArr[i] = &ItemHeroUpgradeSlot::Build(reels, i);
        popup.upCountText = &SharedPopups::AddText(content, "UpCount", {0, -430}, {600, 40}, 26);
        engine::ui::Text* label = nullptr;
        popup.resetBtn = &SharedPopups::AddButton(content, "ResetBtn", {-200, -540}, {300, 110}, &label);
        if (label) {
          label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_upgrade_reroll";
          // The label over the price, not across it.
          if (auto* rt = label->gameObject().rectTransform()) {
            rt->anchoredPosition({0, 22});
            rt->sizeDelta({280, 50});
          }
          label->fontSize(28);
        }
        // The icon and the price are children of the button, so they move and hide with it.
        SharedPopups::AddImage(popup.resetBtn->gameObject(), "GemIcon", {-50, -25}, {40, 40})
            .sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem));
        popup.resetPriceText =
            &SharedPopups::AddText(popup.resetBtn->gameObject(), "Price", {30, -25}, {200, 40}, 26);
        popup.okBtn = &SharedPopups::AddButton(content, "OkBtn", {200, -540}, {300, 110}, &label);
        if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_confirm";
        // The first level-up's tutorial locks the hit-points reel (the one its first roll makes
        // best), re-rolls the others and confirms.
        if (auto* hp = popup.slotArr[1].get(); hp && hp->lockBtn)
          hp->lockBtn->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::UpgradeLock);
        popup.resetBtn->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::SpinReset);
        popup.okBtn->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::UpgradeOk);
      },
      true);
}
