/*
 * Shows the outcome of a battle and leads on from it: a lost stage offers a tip and a continue
 * paid in gems, a stage victory the rewards and a preview of the next stage, a subjugation victory
 * the revival rows and the world map. Init stores the result and prepares the next stage and the
 * refill price; OnShowAfter then starts the countdown, the army refill and the potions from them.
 * A tap on Next and the end of the countdown both go through OnClickNext. The auto-next and
 * auto-potion choices live in Preferences, so they carry over from one battle to the next.
 */
#include "battle_screens/PopupBattleResult.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/InGameBattle.h"
#include "battle_screens/ArmyRefill.h"
#include "battle_screens/BattleResultAnimator.h"
#include "battle_screens/BattleRewards.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterHeroRevival.h"
#include "battle_screens/ItemBattleCharacterInGame.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/ItemBattleCharacterUnit.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "data/player/BarracksData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleStage.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Potion.h"
#include "data/tables/ShopPiggybank.h"
#include "data/tables/SubjugationStage.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroList.h"
#include "heroes_shop/PopupPiggyBank.h"
#include "heroes_shop/PopupShop.h"
#include "screens/HUD.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "ui/widgets/ImageColorSetting.h"
#include "ui/widgets/SwitchButton.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Two kinds of number stand here: kCurrency and kItem are reward types, while kMoney and kGems are
// indexes within the currency type. kGems and kItem are both 3 but not interchangeable.
constexpr int kCurrency = 1, kMoney = 1, kGems = 3, kItem = 3;
constexpr float kButtonDelay = 1.1f;
constexpr float kPiggyTweenSeconds = 0.7f;
constexpr float kPotionTweenSeconds = 0.5f;
constexpr float kRefillDelay = 0.5f;
// The time for the whole refill, not for one unit: CreateUnitProc divides it by the number of
// missing units.
constexpr float kRefillSeconds = 0.3f;
// A stage row listing more monster kinds than this is a broken table; the preview stops there.
constexpr int kMaxMonsterRows = 64;

// An unset key reads as 0. The code takes 1 as on, so test for 1 and not for non-zero.
int AutoNext() {
  return engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoNextBattle, 0);
}
void AutoNext(int value) {
  engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoNextBattle, value);
}

// This helper and the three after it skip a widget that is not wired, so the callers can set the
// whole screen without testing each reference.
void SetShown(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
template <class T>
void ShowOf(const engine::Ref<T>& component, bool value) {
  if (component) component->gameObject().SetActive(value);
}
void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->text(value);
}
void Interactable(const engine::Ref<engine::ui::Button>& button, bool value) {
  if (button) button->interactable(value);
}

// Returns the stored count of the first entry with this id, and 0 when there is none or no user
// data. The value is not clamped, so callers that add counts up do that themselves.
int OwnedCount(int itemId) {
  IUserDataMode* mode = PlayerContext::Mode();
  if (!mode) return 0;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == itemId) return item->Count;
  return 0;
}

// The table's first row holds the bank's settings. Null comes back for a missing or empty table,
// and callers must test for it.
std::shared_ptr<Kestovar::ShopPiggybankData> PiggyRow() {
  auto table = PlayerContext::Table<Kestovar::ShopPiggybank>();
  return table && !table->DataList().empty() ? table->DataList().front() : nullptr;
}

engine::Routine WaitEndOfFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame{};
}

}  // namespace

// ---- Creation

void PopupBattleResult::Awake() {
  UIBase::Awake();
  // 1.
  if (monCharTemplate) {
    // The template doubles as row 0 of the list. InitMonster hands the front row on as the first
    // one, so the list must not start out empty.
    monCharParent = monCharTemplate->transform().parent();
    monCharList.assign(1, monCharTemplate);
  }
  // Null means the barracks has nothing to sell. The refill and the price walk test for it, so the
  // list has to match the rows in length from the start.
  unitTdList.assign(unitCharList.size(), nullptr);
  // 2.
  stage_continue_gem_value = PlayerContext::Define("stage_continue_gem_value");
  stage_continue_start_hp = PlayerContext::Define("stage_continue_start_hp");
  Write(retryCostText, std::to_string(stage_continue_gem_value));
  // Comes after the defines are read, because the text has stage_continue_start_hp formatted into
  // it.
  RefreshText();
  // 3.
  engine::Ref<PopupBattleResult> self(this);
  // The listeners hold a Ref and test it on each click instead of keeping a bare this, because the
  // button may call them at any later time.
  auto bind = [self](const engine::Ref<engine::ui::Button>& button, void (PopupBattleResult::*handler)()) {
    if (button)
      button->onClick.AddListener([self, handler] {
        if (PopupBattleResult* popup = self.get()) (popup->*handler)();
      });
  };
  bind(okBtn, &PopupBattleResult::OnClickClose);
  bind(resBtn, &PopupBattleResult::CheckResurrectionGemUse);
  bind(nextBtn, &PopupBattleResult::OnClickNext);
  bind(loseTipShortCutShop, &PopupBattleResult::OnClickLoseTipShortCutShop);
  bind(piggyNotFullBtn, &PopupBattleResult::OnClickPiggyBank);
  bind(piggyBuyBtn, &PopupBattleResult::OnClickPiggyBank);
  bind(backToWorldMapBtn, &PopupBattleResult::OnClickWorldMap);
  bind(autoNextBattleBtn, &PopupBattleResult::OnClickAutoNextBattle);
  if (autoPotionToggle)
    autoPotionToggle->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickAutoPotion(on);
    });
  if (potionInfoBtn)
    potionInfoBtn->onClick.AddListener([self] {
      if (self && self->potionInfoObj) self->potionInfoObj->SetActive(!self->potionInfoObj->activeSelf());
    });
  if (piggyAnimRecv) {
    // A handler already set on the receiver is kept and runs first. Assigning without it would
    // silently drop that handler.
    auto earlier = std::move(piggyAnimRecv->OnAnimEvent);
    piggyAnimRecv->OnAnimEvent = [earlier, self] {
      if (earlier) earlier();
      if (self) self->SetPiggyProgress();
    };
  }
  // 4.
  if (piggySlider) {
    auto row = PiggyRow();
    piggySlider->minValue(0);
    piggySlider->maxValue(row ? static_cast<float>(row->max()) : 0.0f);
  }
  // The table holds a percentage: 80 becomes the factor 0.8 that RefreshPlayerSp passes to the
  // strength comparison.
  spWarningValue = static_cast<float>(PlayerContext::Define("battle_stage_warning_value")) / 100.0f;
  if (autoNextBtnSwitch) autoNextBtnSwitch->InitSwitch(AutoNext() == 1);
  if (GameRoot* root = GameRoot::Instance()) {
    root->UISystem().AddLocalizeRefresh(this);
    // Remembers that the registration took place, so OnDestroy takes back just what was added
    // here, also when there was no GameRoot at this point.
    localizeRegistered_ = true;
  }
}

void PopupBattleResult::OnDestroy() {
  disposables.Clear();
  sliderTween.Kill();
  for (auto& tween : potionTweens_) tween.Kill();
  if (!localizeRegistered_) return;
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().RemoveLocalizeRefresh(this);
  localizeRegistered_ = false;
}

void PopupBattleResult::RefreshText() {
  Write(resText, SharedPopups::Format("str_recurrection_notice", stage_continue_start_hp));
}

// ---- Show hooks

void PopupBattleResult::OnShowBefore() {
  UIBase::OnShowBefore();
  // Both buttons are locked before the popup appears; ButtonDelay, started by Init, opens them
  // again after its wait.
  SetOkInteractable(false);
  Interactable(resBtn, false);
}

void PopupBattleResult::OnShowAfter() {
  UIBase::OnShowAfter();
  // IsShowNextBtn is more than a test: it looks up nextStageTd again. A loss, a subjugation battle
  // or a stage with nothing after it gets no countdown, no refill and no potions here.
  if (!playerWin || subjugation || !IsShowNextBtn()) return;
  InitPotion();
  SetCountDown(AutoNext() == 1);
  if (autoNextBtnSwitch) autoNextBtnSwitch->InitSwitch(AutoNext() == 1);
  StopCoroutine(refill_);
  // The price was worked out by Init through InitUnit, so Init has to run before the popup is
  // shown. An earlier refill is stopped first; two at once would both buy units.
  refill_ = StartCoroutine(CreateUnitProc(totalUnitPrice));
  CalcAutoPotion();
}

void PopupBattleResult::OnDisable() {
  // The routines stop with the object; a potion tween still running lands at its end, so the
  // potions already taken are never lost to a closed popup.
  for (auto& tween : potionTweens_)
    if (tween.valid() && tween.IsActive()) tween.Complete();
  // Emptied after the completions, which still need their entries. CalcAutoPotion skips a hero
  // whose entry is still active, so the next showing begins with none.
  potionTweens_.clear();
  UIBase::OnDisable();
}

// ---- Next stage

bool PopupBattleResult::IsShowNextBtn() {
  // Cleared first, so that the early return below and a failed lookup leave no next stage from an
  // earlier result.
  nextStageTd = nullptr;
  UserDataSystem* user = PlayerContext::UserData();
  const bool tutorial3 =
      user && std::find(user->Tutorial.begin(), user->Tutorial.end(), "3") != user->Tutorial.end();
  // As long as "3" is missing from the player's tutorial list, the stage named by content row 3
  // offers no next battle, so the player goes back through the other buttons.
  if (!tutorial3) {
    if (auto gates = PlayerContext::Table<Kestovar::ContentsOpen>())
      for (const auto& row : gates->DataList())
        if (row && row->idx() == 3 && row->stage() == stageNum) return false;
  }
  // Only a main stage, marked by sub number -1, has a successor: (12, -1) leads to (13, -1). After
  // the last one the table gives no row and the method returns false.
  if (stageSub == -1)
    if (auto stages = PlayerContext::Table<Kestovar::BattleStage>())
      nextStageTd = stages->GetData({stageNum + 1, -1});
  return nextStageTd != nullptr;
}

// Returns the next stage index of the current chapter, or 0 for none. The index that
// GetNextStageIdx gives counts only when the table has a row for it, so callers need no second
// check for the end of the chapter.
int PopupBattleResult::NextSubjugationStage() const {
  IUserDataMode* mode = PlayerContext::Mode();
  auto* subj = mode ? mode->Subjugation().get() : nullptr;
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  if (!subj || !stages) return 0;
  const int next = subj->GetNextStageIdx(subj->CurChapter);
  return stages->GetData(next) ? next : 0;
}

// Follows the chain from the root to the village's running battle. A missing link anywhere gives
// null, so callers test the result before they use it.
InGameBattle* PopupBattleResult::VillageBattle() const {
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  return stage ? stage->ingameBattle.get() : nullptr;
}

// ---- Init

void PopupBattleResult::Init(bool _playerWin, int _stageNum, int _stageSub,
                             const std::vector<int32_t>& rewardTypes, const std::vector<int32_t>& rewardIdxs,
                             const std::vector<int32_t>& rewardValues, bool retry, bool _subjugation) {
  const bool win = _playerWin, subj = _subjugation;
  // 1.
  if (!win) AutoNext(0);
  // 2.
  stageNum = _stageNum;
  stageSub = _stageSub;
  subjugation = subj;
  playerWin = win;
  // Reads stageNum and stageSub, so both must be stored by now. It also sets nextStageTd, on which
  // the preview further down depends.
  const bool next = IsShowNextBtn();
  // After the last subjugation stage there is no row to go on with: only the world map stays.
  const bool subjNext = subj && NextSubjugationStage() != 0;
  // 3.
  SetShown(rewardObj, win);
  ShowOf(resBtn, !win && !subj);
  // Next needs a victory and somewhere to go: the following main stage, or a further subjugation
  // stage. Without either, the button stays hidden.
  ShowOf(nextBtn, win && ((next && !subj) || subjNext));
  SetShown(revivalItemRoot, win && subj);
  // Hidden before the preview is filled: RefreshPlayerSp, reached through InitQuickBattleInfo, may
  // switch it on again.
  SetShown(spWarningObj, false);
  // 4.
  if (AutoNext() == 1 && !next) AutoNext(0);
  ShowOf(autoNextBattleBtn, ProjectUtility::IsContentsOpen(ContentsOpenType::AutoNextBattle));
  if (autoNextBtnSwitch) autoNextBtnSwitch->InitSwitch(AutoNext() == 1);
  // 5.
  if (win) {
    // Puts the plain label back. CountDownProc takes whatever the label holds as the text in front
    // of its number, so a leftover count must be gone before it starts.
    if (next || subj) Write(nextBtnText, SharedPopups::Text("str_subjugation_btn_3"));
    if (subj) {
      // Counts the active hero buttons, not the buttons looked at. With buttons 0 and 2 active,
      // they fill revival rows 0 and 1.
      size_t row = 0;
      GameRoot* root = GameRoot::Instance();
      PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr;
      if (page)
        for (const auto& button : page->heroItems) {
          if (!button || !button->gameObject().activeSelf() || row >= revivalItems.size()) continue;
          if (ItemBattleCharacterHeroRevival* revival = revivalItems[row].get()) {
            revival->gameObject().SetActive(true);
            revival->Init(button->tableIdx, button->tableIdx, false, true, nullptr, true);
          }
          ++row;
        }
      // Goes on from the last row used and hides the rest, which may still be on from a battle
      // with more heroes.
      for (; row < revivalItems.size() && row < static_cast<size_t>(kRevivalRows); ++row)
        ShowOf(revivalItems[row], false);
    } else {
      // The heroes come before the potions: InitPotionCount switches auto potions off while the
      // hero slots are empty, and InitHero may fill them.
      InitQuickBattleInfo();
      InitPotion();
    }
  }
  // 6.
  SetShown(defeatTitleObj, !win);
  SetShown(defeatStageObj, !win && !subj);
  SetShown(victoryTitleObj, win);
  SetShown(victoryStageObj, win && !subj && next);
  SetShown(victorySubjObj, win && subj);
  // Both gem panels follow one rule: on after a subjugation victory and after a lost stage, off
  // after a stage victory and after a lost subjugation battle.
  SetShown(victorySubjGemObj, (subj && win) || (!subj && !win));
  SetShown(gemObject, (subj && win) || (!subj && !win));
  ShowOf(loseTipText, !win);
  SetShown(victoryRewardText, win);
  SetShown(piggyNotFullObject, false);
  SetShown(piggyFullObject, false);
  ShowOf(okBtn, !(win && subj));
  ShowOf(backToWorldMapBtn, win && subj);
  // 7.
  loseShortCutType = -1;
  const bool shopOpen = ProjectUtility::IsContentsOpen(ContentsOpenType::ShopHeroGacha);
  Interactable(loseTipShortCutShop, shopOpen);
  ShowOf(loseTipShortCutShop, shopOpen);
  // 8.
  disposables.Clear();
  engine::Ref<PopupBattleResult> self(this);
  if (UserDataSystem* user = PlayerContext::UserData())
    user->Cash
        .Subscribe([self](int gems) {
          if (self) Write(self->gemCount, std::to_string(gems));
        })
        .AddTo(disposables);
  if (StageData* stage = PlayerContext::Stage())
    stage->HeroSlot.Replaced()
        .Subscribe([self](const auto&) {
          if (!self) return;
          self->InitHero();
          self->RefreshPlayerSp();
        })
        .AddTo(disposables);
  // 9.
  StopCoroutine(buttonDelay_);
  buttonDelay_ = StartCoroutine(ButtonDelay());
  // 10.
  if (activeAnimator) activeAnimator->SetBool("Win", win);
  // 11.
  if (!win) {
    SetPiggyBank(false);
    SetCountDown(false);
    Write(okText, SharedPopups::Text("str_battle_lose_btn"));
    // While tutorial "1" runs, the continue is taken away again, although the general rule above
    // has just shown it for a lost stage.
    if (TutorialSystem* tutorial = GameRoot::Instance() ? &GameRoot::Instance()->TutorialSystem() : nullptr)
      if (tutorial->IsActive("1")) ShowOf(resBtn, false);
    // A loss ends here: the reward panel was hidden above, so its items need no values.
    return;
  }
  // 12.
  SetPiggyBank(!subj);
  Write(okText, SharedPopups::Text("str_battle_lose_btn"));
  // Only a first-try stage victory was paid the computed stage money; a subjugation victory and a
  // continued battle were paid the table value, and the popup shows what was paid.
  const bool computedMoney = !subj && !retry;
  // The three lists belong together by position, so the shortest sets the length: 3 types, 3
  // indexes and 2 values give 2 rewards. Item views beyond that are hidden, and rewards beyond the
  // last view are not shown.
  const size_t count = std::min({rewardTypes.size(), rewardIdxs.size(), rewardValues.size()});
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    Kestovar::ItemReward* item = rewardItems[i].get();
    if (!item) continue;
    item->gameObject().SetActive(i < count);
    if (i >= count) continue;
    const int type = rewardTypes[i], idx = rewardIdxs[i];
    // Only money is replaced by the computed amount. Gems and items of the same victory still show
    // their value from the list.
    const engine::BigInteger value = computedMoney && type == kCurrency && idx == kMoney
                                         ? ProjectUtility::GetStageMoneyReward()
                                         : engine::BigInteger(rewardValues[i]);
    item->Set(type, idx, value, false, false);
  }
}

// Locks OK and the continue button and opens both after 1.1 seconds. Init stops an earlier run
// first, whose late end would otherwise open the buttons of the new showing too soon.
engine::Routine PopupBattleResult::ButtonDelay() {
  SetOkInteractable(false);
  Interactable(resBtn, false);
  co_await engine::WaitForSeconds{kButtonDelay};
  SetOkInteractable(true);
  Interactable(resBtn, true);
}

void PopupBattleResult::SetOkInteractable(bool value) {
  Interactable(okBtn, value);
}

// The key is taken by value because the routine goes on a frame later, when a string owned by the
// caller may be gone.
engine::Routine PopupBattleResult::PlayTitleAnimation(std::string key) {
  co_await engine::WaitForEndOfFrame{};
  // The outcome's looks stand on a layer of their own: any layer that has the state plays it.
  if (engine::anim::Animator* animator = activeAnimator.get())
    if (animator->FindLayerOfState(key) >= 0) animator->Play(key, -1, 0.0f);
}

// ---- Defeat tip and shortcut

void PopupBattleResult::CheckLoseTip(int startedSp, bool onlyOneType, bool maxUnit, bool maxUpgrade) {
  // The first cause that applies wins: too little strength at the start, then an army of one type,
  // then an army that was not full. A full army gets text 5 with all upgrades done, otherwise text
  // 4. The strength test is left out for subjugation, whose battles are not looked up by stage and
  // sub number.
  std::string key = "str_battle_lose_desc_4";
  if (!subjugation && startedSp < ProjectUtility::GetMonsterStageSp(stageNum, stageSub))
    key = "str_battle_lose_desc_1";
  else if (onlyOneType)
    key = "str_battle_lose_desc_2";
  else if (!maxUnit)
    key = "str_battle_lose_desc_3";
  else if (maxUpgrade)
    key = "str_battle_lose_desc_5";
  Write(loseTipText, SharedPopups::Text(key));
}

// Returns what should happen after the popup is left. Without a chosen shortcut the function is
// empty, and calling an empty std::function throws, so the caller must test it.
std::function<void()> PopupBattleResult::GetShortCutAction() {
  Interactable(loseTipShortCutShop, false);
  if (loseShortCutType != 1) return {};
  return [] {
    GameRoot* root = GameRoot::Instance();
    // Checked when the action runs and not when it is made, since the tutorial's state may change
    // in between.
    if (!root || root->TutorialSystem().IsActive("")) return;
    root->UISystem().OpenUI<PopupShop>([](PopupShop& shop) { shop.Show(); });
  };
}

void PopupBattleResult::OnClickLoseTipShortCutShop() {
  // Set before the close, so that the choice is already in place when something asks for the
  // shortcut action during or after it.
  loseShortCutType = 1;
  OnClickClose();
}

// ---- Piggy bank

void PopupBattleResult::SetPiggyBank(bool show) {
  // 1.
  bool gate = ProjectUtility::IsContentsOpen(ContentsOpenType::ShopHeroGacha);
  if (gate) {
    auto gates = PlayerContext::Table<Kestovar::ContentsOpen>();
    auto row = gates ? gates->GetData(3) : nullptr;
    StageData* stage = PlayerContext::Stage();
    // The bank opens one stage after the stage in content row 3: with stage 10 in the row, stage
    // 11 must be cleared. A missing row lets the bank through; missing stage data keeps it shut.
    gate = !row || (stage && stage->IsClearStage(row->stage() + 1, -1));
  }
  engine::GameObject* panel = piggyAnim ? &piggyAnim->gameObject() : nullptr;
  if (!gate) {
    if (panel) panel->SetActive(false);
    return;
  }
  if (panel) panel->SetActive(show);
  if (!show) return;
  // 2.
  auto row = PiggyRow();
  UserDataSystem* user = PlayerContext::UserData();
  const int max = row ? row->max() : 0;
  const int value = user ? user->PiggyBankSave.Value() : 0;
  // Reaching the maximum already counts as full. Without a table row the maximum is 0, so an empty
  // bank counts as full as well.
  piggyFull_ = value >= max;
  // 3.
  StopCoroutine(piggyFrames_);
  // An animation start still waiting from an earlier call is dropped, or the deposit would play
  // twice.
  piggyFrames_ = StartCoroutine(PiggyAfterFrames(piggyFull_));
  // 4.
  sliderTween.Kill();
  Kestovar::Config* config = Kestovar::Config::Instance();
  // A bank that is not full starts from its amount before this deposit: with 120 saved and 20
  // added, the text shows 100, and SetPiggyProgress raises it to 120. The lower limit of 0 covers
  // a saved amount smaller than the added one.
  const int shown = piggyFull_ ? max : std::max(value - (row ? row->add_value() : 0), 0);
  Write(piggyValueText, std::to_string(shown));
  if (piggySlider) piggySlider->value(static_cast<float>(shown));
  if (piggyFill && config)
    piggyFill->SetImageColor(config->GetImageColor(piggyFull_ ? "ProgressFill_Max" : "ProgressFill_Normal"));
  SetShown(piggyFullObject, piggyFull_);
  SetShown(piggyNotFullObject, !piggyFull_);
}

// Waits two frames after the panel is switched on, then plays the deposit from its beginning. The
// event inside that clip is what calls SetPiggyProgress, so the gauge does not rise without this
// routine.
engine::Routine PopupBattleResult::PiggyAfterFrames(bool full) {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  if (engine::anim::Animator* animator = piggyAnim.get()) {
    animator->Play("PiggyBank", -1, 0.0f);
    animator->SetBool("max", full);
  }
}

void PopupBattleResult::SetPiggyProgress() {
  // A full bank already shows its full amount; nothing moves up from a lower value.
  if (piggyFull_ || !piggySlider) return;
  UserDataSystem* user = PlayerContext::UserData();
  const float target = user ? static_cast<float>(user->PiggyBankSave.Value()) : 0.0f;
  if (sliderTween.valid() && sliderTween.IsActive()) sliderTween.Pause();
  // The getter and the setter outlive this call and share the number through the pointer. It keeps
  // the fraction, while the slider and the text get the rounded value: 104.6 stays 104.6 here and
  // is shown as 105.
  auto progress = std::make_shared<float>(piggySlider->value());
  engine::Ref<PopupBattleResult> self(this);
  sliderTween = engine::tween::To<float>([progress] { return *progress; },
                                         [progress, self](float v) {
                                           *progress = v;
                                           if (!self) return;
                                           const int shown = engine::Mathf::RoundToInt(v);
                                           if (self->piggySlider)
                                             self->piggySlider->value(static_cast<float>(shown));
                                           Write(self->piggyValueText, std::to_string(shown));
                                         },
                                         target, kPiggyTweenSeconds);
}

void PopupBattleResult::OnClickPiggyBank() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  root->UISystem().OpenUI<PopupPiggyBank>([](PopupPiggyBank& piggy) { piggy.Init(false, nullptr); });
}

// ---- Continue

void PopupBattleResult::CheckResurrectionGemUse() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PopupBattleResult> self(this);
  root->UISystem().OpenUI<Kestovar::PopupMessage>([self](Kestovar::PopupMessage& message) {
    // The cancel action needs the dialog itself, so it is held in a Ref of its own. Nothing is
    // spent in this method; the confirm action leads to OnClickResurrection, which pays.
    engine::Ref<Kestovar::PopupMessage> dialog(&message);
    message.Show(
        SharedPopups::Text("str_resurrection"), SharedPopups::Text("str_battle_lose_gemconfirm"),
        Kestovar::PopupMessage::Type::TWO_BTN,
        [self] {
          if (self) self->OnClickResurrection();
        },
        [dialog] {
          if (dialog) dialog->Hide();
        },
        "str_resurrection", "str_button_cancel", true);
  });
}

void PopupBattleResult::OnClickResurrection() {
  const engine::BigInteger price(stage_continue_gem_value);
  // The price is checked again here, because the gems may have changed while the question was
  // open. On failure the method returns with the popup still open and nothing taken.
  if (!ProjectUtility::CheckCost(kCurrency, kGems, price, true)) {
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("ui_vorel_basic_btn");
    return;
  }
  // A payment is a reward with a negative amount: a price of 30 is booked as -30 gems. It is
  // booked before the battle goes on.
  if (UserDataSystem* user = PlayerContext::UserData()) user->SetReward(kCurrency, kGems, -price);
  ProjectUtility::ConsumeCashLog(stage_continue_gem_value, LogCostCashType::BattleRevival, false);
  GameRoot* root = GameRoot::Instance();
  if (PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr) page->RevivalBattle();
  Hide();
}

// ---- Leaving

void PopupBattleResult::OnClickClose() {
  // The subscriptions go first, so changes made while the page closes no longer refresh a popup
  // that is leaving.
  disposables.Clear();
  GameRoot* root = GameRoot::Instance();
  if (PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr) page->Hide();
  Hide();
}

void PopupBattleResult::OnClickWorldMap() {
  disposables.Clear();
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (PageBattle* page = root->UISystem().GetUI<PageBattle>()) page->Hide();
  // The map is opened before this popup hides, and the battle page is already hidden by then.
  root->UISystem().OpenUI<PopupStageSubjugation>();
  Hide();
}

void PopupBattleResult::OnClickNext() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  // A tap on Next ends a countdown still running.
  StopCoroutine(countDown);
  InGameBattle* battle = VillageBattle();
  if (subjugation) {
    IUserDataMode* mode = PlayerContext::Mode();
    auto* subj = mode ? mode->Subjugation().get() : nullptr;
    const int stage = NextSubjugationStage();
    // No row after the last stage: no buff choice and no battle for it.
    if (!subj || stage == 0) return;
    if (battle) {
      // The run is saved while the battle still stands, before EndBattle.
      battle->SaveBattle(true);
      battle->EndBattle(true);
    }
    Hide();
    // The chapter is copied into a local because the callbacks below run after this method has
    // returned. They capture plain numbers and look the screens up again, so they do not depend on
    // this popup.
    const int chapter = subj->CurChapter;
    auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
    auto row = stages ? stages->GetData(stage) : nullptr;
    const bool ad = row && row->ad_choice() == 1;
    root->UISystem().OpenUI<PopupSubjugationBuff>(
        [ad, chapter, stage](PopupSubjugationBuff& buff) { buff.Init(ad, chapter, stage, 0); },
        [chapter] {
          GameRoot* game = GameRoot::Instance();
          if (!game) return;
          PageBattle* page = game->UISystem().GetUI<PageBattle>();
          auto* choice = game->UISystem().GetUI<PopupSubjugationBuff>();
          // The stage the choice ends on: a skip there moves it on. A close other than its start
          // (the skip's way back to the islands) starts no battle and leaves the page.
          if (choice && choice->StartChosen()) {
            if (page) page->Set(chapter, choice->stageIdx, true);
            return;
          }
          if (page) page->LeaveSavedRun();
          game->UISystem().OpenUI<PopupStageSubjugation>();
        });
    return;
  }
  if (battle) battle->EndBattle(true);
  root->EffectSystem().Clear();
  Hide();
  // Set by the last IsShowNextBtn. With no next stage, the method has still ended the battle and
  // hidden the popup, but sets up no new one.
  if (!nextStageTd) return;
  if (PageBattle* page = root->UISystem().GetUI<PageBattle>())
    page->Set(nextStageTd->stage_num(), nextStageTd->stage_sub(), false);
  if (HUD* hud = root->UISystem().GetUI<HUD>()) hud->ReturnDisplayMoney();
}

// ---- Preview

void PopupBattleResult::InitQuickBattleInfo() {
  if (!nextStageTd) return;
  // The order matters: RefreshPlayerSp compares the player's strength with monsterSp, and the
  // total depends on the heroes InitHero places. It therefore has to come last.
  InitMonster();
  InitUnit();
  InitHero();
  RefreshPlayerSp();
}

void PopupBattleResult::InitMonster() {
  monsterSp = 0;
  if (!nextStageTd) return;
  const auto& monsters = nextStageTd->monster_idx();
  const auto& counts = nextStageTd->appear_value();
  // Monsters and counts are paired by position, so the shorter list decides: 4 monsters with 3
  // counts give 3 rows.
  int n = static_cast<int>(std::min(monsters.size(), counts.size()));
  if (n > kMaxMonsterRows) {
    KvLog::LogWarning(
        engine::Format("PopupBattleResult: stage ({0}, {1}) lists {2} monster kinds; {3} are shown",
                       nextStageTd->stage_num(), nextStageTd->stage_sub(), n, kMaxMonsterRows));
    n = kMaxMonsterRows;
  }
  // Removes rows whose object is gone, so that the front row taken next is a usable one.
  std::erase_if(monCharList, [](const engine::Ref<ItemBattleCharacterMonster>& row) { return !row; });
  engine::GameObject* first = monCharList.empty() ? nullptr : &monCharList.front()->gameObject();
  monsterSp = Kestovar::StageEntryPower::ShowMonsters(monsters, counts, first, monCharParent.get(),
                                                      monCharList, static_cast<size_t>(n));
  Write(spTextMon, std::to_string(monsterSp));
}

void PopupBattleResult::InitUnit() {
  StageData* stage = PlayerContext::Stage();
  unitPrice.assign(unitCharList.size(), engine::BigInteger(0));
  unitTdList.resize(unitCharList.size());
  for (size_t i = 0; i < unitCharList.size(); ++i) {
    ItemBattleCharacterUnit* row = unitCharList[i].get();
    // Rows count from 0 and barracks from 1: row 0 shows barracks 1. The same offset applies to
    // unitTdList and unitPrice.
    const int barracksIdx = static_cast<int>(i) + 1;
    auto barracks = stage ? stage->GetBarracks(barracksIdx) : nullptr;
    const bool open = barracks && barracks->IsOpend;
    if (row) row->gameObject().SetActive(open);
    if (!open) continue;
    // Counts the units that came from this barracks, so the row shows its own share and not the
    // size of the army.
    int count = 0;
    for (const auto& unit : stage->UnitList)
      if (unit && unit->spawnBarrackIdx == barracksIdx) ++count;
    unitTdList[i] = ProjectUtility::GetUnitDataByIndex(barracksIdx);
    if (!unitTdList[i]) continue;
    if (row) row->InitUnit(unitTdList[i]->idx(), count);
    unitPrice[i] = ProjectUtility::GetUnitPrice(unitTdList[i].get(), unitTdList[i]->barracks_idx());
  }
  // Runs after the loop, since the total is worked out from the units and prices that the loop
  // fills in.
  CalcCreatePrice();
}

void PopupBattleResult::CalcCreatePrice() {
  StageData* stage = PlayerContext::Stage();
  // One entry per barracks, also where nothing is sold: such an entry has a null unit and keeps
  // its place, so positions still match the barracks.
  std::vector<Kestovar::ArmyRefill::Entry> entries(unitTdList.size());
  for (size_t i = 0; i < unitTdList.size(); ++i) {
    entries[i].unit = unitTdList[i];
    entries[i].price = i < unitPrice.size() ? unitPrice[i] : engine::BigInteger(0);
  }
  const int need = stage ? stage->GetUnitEnoughCount() : 0;
  // The total depends on the number of missing units, the prices and the money held at this
  // moment. It has to be worked out again after each purchase, which InitUnit does.
  totalUnitPrice = Kestovar::ArmyRefill::Walk(need, entries, Kestovar::ArmyRefill::Money()).total;
  Write(createUnitPriceText, Kestovar::Utility::CalculateMoneyToString(totalUnitPrice));
  if (stage) Write(unitCountText, engine::Format("{0}/{1}", stage->UnitList.Count(), stage->MAX_UNIT));
}

void PopupBattleResult::InitHero() {
  // A slot filled here raises the slot subscription, which asks for the rows again: that pass runs
  // after this one instead of inside it.
  if (initHeroRunning_) {
    initHeroAgain_ = true;
    return;
  }
  initHeroRunning_ = true;
  do {
    initHeroAgain_ = false;
    StageData* stage = PlayerContext::Stage();
    if (!stage) break;
    // 1.
    struct Candidate {
      int hid, sp;
    };
    // Locked heroes never become candidates. Each strength is worked out once per pass, so the
    // sort compares stored numbers.
    std::vector<Candidate> candidates;
    for (const auto& [hid, hero] : stage->HeroState)
      if (hero && !hero->IsLock) candidates.push_back({hid, ProjectUtility::GetHeroSp(hid, true)});
    // The strongest hero comes first. The stable sort keeps heroes of equal strength in their
    // HeroState order, so repeated passes choose alike.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.sp > b.sp; });
    InGameBattle* battle = VillageBattle();
    const int active = stage->activeHeroSlot.Value();
    // 2.
    if (AutoNext() == 1) {
      // The slots are filled only in auto-next mode; otherwise the player's own choice stays. The
      // loop respects both the unlocked number and the real size of the slot list.
      for (int i = 0; i < active && i < stage->HeroSlot.Count(); ++i) {
        int hid = stage->HeroSlot[i];
        // -1 stands for an empty slot. A hero who fell in this battle is taken out, so that the
        // slot counts as empty below.
        if (hid != -1 && battle && battle->IsHeroDead(hid)) {
          stage->HeroSlot.Set(i, -1);
          hid = -1;
        }
        if (hid != -1) continue;
        // Takes the first candidate that stands in no slot and stops once slot i is filled. With
        // strengths 900, 700 and 500, and the 900 hero already in slot 1, slot 0 gets the 700
        // hero.
        for (auto it = candidates.begin(); it != candidates.end() && stage->HeroSlot[i] == -1;) {
          if (stage->GetHeroInSlot(it->hid) == -1) {
            stage->HeroSlot.Set(i, it->hid);
            it = candidates.erase(it);
          } else {
            ++it;
          }
        }
      }
    }
    // 3.
    engine::Ref<PopupBattleResult> self(this);
    // The rows are drawn after the filling, so they show the final slots. With 3 active slots,
    // rows 3 and 4 get true for slot >= active.
    for (size_t i = 0; i < heroCharList.size(); ++i) {
      ItemBattleCharacterHero* row = heroCharList[i].get();
      if (!row) continue;
      const int slot = static_cast<int>(i);
      row->Init(
          slot, stage->GetSlot(slot), slot >= active, false,
          [self](int s) {
            if (self) self->OnClickHero(s);
          },
          false);
    }
  } while (initHeroAgain_);
  initHeroRunning_ = false;
}

void PopupBattleResult::OnClickHero(int slot) {
  // 4. A tap during the countdown stops it before anything opens.
  if (AutoNext() == 1) {
    // The switch's own button was not tapped, so its look is set by hand here. The call after it
    // turns the saved value from 1 to 0, shows the cancel toast and stops the countdown.
    if (autoNextBtnSwitch) autoNextBtnSwitch->InitSwitch(false);
    OnClickAutoNextBattle();
  }
  GameRoot* root = GameRoot::Instance();
  StageData* stage = PlayerContext::Stage();
  if (!root || !stage) return;
  // A slot without a row gives an empty Ref instead of reading past the end of the list.
  engine::Ref<ItemBattleCharacterHero> row = slot >= 0 && slot < static_cast<int>(heroCharList.size())
                                                 ? heroCharList[static_cast<size_t>(slot)]
                                                 : engine::Ref<ItemBattleCharacterHero>();
  const int hid = stage->GetSlot(slot);
  engine::Ref<PopupBattleResult> self(this);
  // A release, a recovery or an upgrade changes the hero the next battle brings.
  Kestovar::StageEntryPower::OpenHeroSlot(root->UISystem(), row, slot, hid, [self, hid] {
    if (!self) return;
    if (InGameBattle* battle = self->VillageBattle()) battle->ApplyHeroPotion(hid);
    self->InitHero();
    self->RefreshPlayerSp();
  });
}

void PopupBattleResult::RefreshPlayerSp() {
  StageData* stage = PlayerContext::Stage();
  playerSp = ProjectUtility::GetTotalSP();
  heroSp = stage ? Kestovar::StageEntryPower::HeroShare(stage->HeroSlot) : 0;
  Write(spTextPlayer, Kestovar::StageEntryPower::Text(playerSp, heroSp));
  GameRoot* root = GameRoot::Instance();
  const bool tutorial = root && root->TutorialSystem().IsActive("");
  SetShown(spWarningObj,
           !tutorial && Kestovar::StageEntryPower::FallsShort(playerSp, monsterSp, spWarningValue));
}

// ---- Army refill

engine::Routine PopupBattleResult::CreateUnitProc(engine::BigInteger price) {
  // 1.
  co_await engine::WaitForSeconds{kRefillDelay};
  StageData* stage = PlayerContext::Stage();
  if (!stage) co_return;
  // 2.
  int space = stage->GetUnitEnoughCount();
  // Spreads the refill over a fixed time: 6 missing units wait 0.05 seconds each, 30 wait 0.01.
  // The test for 0 avoids a division by zero when the army is full.
  const float wait = space > 0 ? kRefillSeconds / static_cast<float>(space) : 0.0f;
  // The place where the next search begins. It moves past the unit just bought, so the barracks
  // take turns instead of the first one filling the whole army.
  size_t p = 0;
  const size_t n = unitTdList.size();
  // 3.
  while (space > 0 && n > 0) {
    int found = -1;
    // Looks once around the ring from p for a barracks that sells something. With units at 0 and 2
    // of 3, the order is 0, 2, 0, 2; after index 2, p is 3 and the remainder brings it back to 0.
    // A full round without a find ends the refill.
    for (size_t k = 0; k < n; ++k) {
      const size_t at = (p + k) % n;
      if (unitTdList[at]) {
        found = static_cast<int>(at);
        break;
      }
    }
    if (found == -1) break;
    p = static_cast<size_t>(found) + 1;
    Kestovar::ArmyRefill::Entry entry{unitTdList[static_cast<size_t>(found)],
                                      static_cast<size_t>(found) < unitPrice.size()
                                          ? unitPrice[static_cast<size_t>(found)]
                                          : engine::BigInteger(0)};
    // The first unit the money does not cover ends the refill; cheaper units further round the
    // ring are not tried.
    if (entry.price > Kestovar::ArmyRefill::Money()) break;
    // The walkers come when the battle page hands the army back to the village.
    if (!Kestovar::ArmyRefill::Buy(entry, false)) break;
    price = price - entry.price;
    --space;
    Write(unitCountText, engine::Format("{0}/{1}", stage->UnitList.Count(), stage->MAX_UNIT));
    // Counts, prices and the remaining total are read anew after each purchase. InitUnit keeps
    // unitTdList at the number of rows, so n stays valid for the next round.
    InitUnit();
    RefreshPlayerSp();
    co_await engine::WaitForSeconds{wait};
  }
  // 4. Only a full army has been refilled; a refill cut short by money says nothing.
  if (stage->IsMaxUnit()) Toast("str_battle_auto_toast_all");
}

void PopupBattleResult::Toast(const std::string& key) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  const std::string text = SharedPopups::Text(key);
  root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
      [text](Kestovar::PopupToastmessage& toast) { toast.ShowToast(text); });
}

// ---- Potions

void PopupBattleResult::InitPotion() {
  // The saved choice goes to the toggle first; InitPotionCount may then take it back when there is
  // nothing to use.
  if (autoPotionToggle)
    autoPotionToggle->isOn(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoPotion, 0) == 1);
  InitPotionCount();
}

void PopupBattleResult::InitPotionCount() {
  int sum = 0;
  for (size_t i = 0; i < potionTextArr.size(); ++i) {
    // Text i belongs to the item kFirstPotionItem + i, so the potion items must have consecutive
    // ids in the order of the texts.
    const int count = OwnedCount(kFirstPotionItem + static_cast<int>(i));
    // A negative count adds nothing, so it cannot hide potions of another kind: counts of -2 and 2
    // give 2, not 0.
    sum += std::max(count, 0);
    Write(potionTextArr[i], std::to_string(count));
  }
  StageData* stage = PlayerContext::Stage();
  // Auto potions need at least one potion and one hero in a slot. When either is missing, both the
  // saved choice and the toggle go off, so the next battle does not start with the mode on.
  if (sum <= 0 || !stage || stage->IsSlotEmpty()) {
    engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoPotion, 0);
    if (autoPotionToggle) autoPotionToggle->isOn(false);
  }
}

void PopupBattleResult::OnClickAutoPotion(bool on) {
  if (!on) {
    engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoPotion, 0);
    return;
  }
  StageData* stage = PlayerContext::Stage();
  int sum = 0;
  for (int i = 0; i < kPotionKinds; ++i) sum += std::max(OwnedCount(kFirstPotionItem + i), 0);
  if (stage && !stage->IsSlotEmpty() && sum > 0) {
    // Saved before the call below, because CalcAutoPotion returns at once while the key is 0.
    engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoPotion, 1);
    CalcAutoPotion();
    return;
  }
  engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoPotion, 0);
  // Refused for lack of potions or heroes. The toggle goes back without a notification, which
  // would otherwise enter this method again, and the routine below repeats it two frames later.
  if (autoPotionToggle) autoPotionToggle->SetIsOnWithoutNotify(false);
  StopCoroutine(springBack_);
  springBack_ = StartCoroutine(AutoPotionSpringBack());
}

engine::Routine PopupBattleResult::AutoPotionSpringBack() {
  co_await WaitEndOfFrames(2);
  if (autoPotionToggle) autoPotionToggle->SetIsOnWithoutNotify(false);
  // The off branch only clears the saved value, so this call cannot start another spring-back.
  OnClickAutoPotion(false);
}

void PopupBattleResult::CalcAutoPotion() {
  if (engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoPotion, 0) == 0) return;
  StageData* stage = PlayerContext::Stage();
  UserDataSystem* user = PlayerContext::UserData();
  auto potions = PlayerContext::Table<Kestovar::Potion>();
  if (!stage || !user || !potions) return;
  // 1.
  const auto& rows = potions->DataList();
  const int active = stage->activeHeroSlot.Value();
  // Grown before the loop, which holds a reference into the list; a resize in between could leave
  // that reference dangling. The list never shrinks here.
  if (potionTweens_.size() < static_cast<size_t>(std::max(active, 0))) potionTweens_.resize(active);
  // 2.
  for (int i = 0; i < active; ++i) {
    const int hid = stage->GetSlot(i);
    std::shared_ptr<HeroData> hero = hid == -1 ? nullptr : stage->GetHero(hid);
    if (!hero || !hero->CheckRecovery()) continue;
    // A hero whose recovery end is still moving from the last pass was charged already.
    engine::tween::Tween& running = potionTweens_[static_cast<size_t>(i)];
    if (running.valid() && running.IsActive()) continue;
    // 2.1
    const int64_t leftTicks = hero->recoveryTime.Ticks() - TimeSystem::GetCurTime().Ticks();
    // Whole seconds are enough for the division below: 90.7 seconds left count as 90. A recovery
    // that has already run out gives 0, so no potion is used.
    int64_t left = std::max<int64_t>(leftTicks / engine::TimeSpan::TicksPerSecond, 0);
    int64_t total = 0;
    // 2.2 The largest potions first: the rows run from the last to the first.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      const auto& row = *it;
      if (!row || row->recovery_time() <= 0) continue;
      const int owned = OwnedCount(row->idx());
      if (owned <= 0) continue;
      // Rounds down, so no potion is used for less time than it is worth. With 5000 seconds left,
      // one 3600 potion leaves 1400, two of 600 leave 200 and three of 60 leave 20. That makes
      // 4980 in all, and the last 20 seconds run off normally.
      const int64_t n = std::min<int64_t>(left / row->recovery_time(), owned);
      if (n < 1) continue;
      // The potions are taken from the inventory at once, while the recovery end moves only during
      // the tween. This is why the tween must reach its end, as OnDisable makes sure.
      user->SetReward(kItem, row->idx(), engine::BigInteger(-n));
      total += n * row->recovery_time();
      left -= n * row->recovery_time();
    }
    if (total <= 0) continue;
    // 2.3
    ItemBattleCharacterHero* item =
        static_cast<size_t>(i) < heroCharList.size() ? heroCharList[static_cast<size_t>(i)].get() : nullptr;
    // Set while the tween drives this row's recovery display and cleared again when the tween
    // completes.
    if (item) item->StopRecoveryInterval = true;
    const int64_t start = hero->recoveryTime.Ticks();
    auto progress = std::make_shared<int64_t>(0);
    engine::Ref<ItemBattleCharacterHero> rowRef(item);
    running = engine::tween::To<int64_t>([progress] { return *progress; },
                                         [progress, hero, start, rowRef](int64_t x) {
                                           *progress = x;
                                           // Worked out from the fixed start each time and not
                                           // from the last value, so the steps add no error and
                                           // the end lands exactly total seconds earlier. The
                                           // captured pointer keeps the hero alive until then.
                                           hero->recoveryTime = engine::DateTime(start - x);
                                           hero->CheckRecovery();
                                           if (rowRef) rowRef->UpdateRecovery();
                                         },
                                         total * engine::TimeSpan::TicksPerSecond, kPotionTweenSeconds)
                  .OnComplete([rowRef, hid] {
                    if (rowRef) rowRef->StopRecoveryInterval = false;
                    // The battle is looked up from the root and not through the popup, so this
                    // also works when closing the popup completes the tween.
                    GameRoot* root = GameRoot::Instance();
                    InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
                    InGameStage* st = village ? village->curInGameStage.get() : nullptr;
                    if (InGameBattle* battle = st ? st->ingameBattle.get() : nullptr)
                      battle->ApplyHeroPotion(hid);
                  });
  }
  // 3.
  InitPotionCount();
}

// ---- Auto next

void PopupBattleResult::OnClickAutoNextBattle() {
  // 1.
  const int a = AutoNext();
  // Flips the saved choice; a below still holds the value from before the tap.
  AutoNext(a != 1 ? 1 : 0);
  if (a == 0) {
    // 2.
    if (autoPotionToggle && !autoPotionToggle->isOn()) autoPotionToggle->isOn(true);
    if (engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0) == 0)
      engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoRespawn, 1);
  } else if (a == 1) {
    // 3.
    Toast("str_auto_battle_cancel");
  }
  // 4.
  SetCountDown(a == 0);
}

void PopupBattleResult::SetCountDown(bool start) {
  // A running countdown always ends first, so two never write the label or call Next. The start
  // branch leaves OK to the routine; the stop branch opens OK and removes the number from the
  // label.
  StopCoroutine(countDown);
  if (start) {
    countDown = StartCoroutine(CountDownProc());
    return;
  }
  SetOkInteractable(true);
  Write(nextBtnText, SharedPopups::Text("str_subjugation_btn_3"));
}

engine::Routine PopupBattleResult::CountDownProc() {
  // 1.
  const int t = PlayerContext::Define("auto_battle_count_down");
  // Read once at the start, so the label must be plain by then. Reading it in the loop would
  // append one number after another.
  const std::string base = nextBtnText ? nextBtnText->text() : std::string();
  // 2.
  for (int i = 0;; ++i) {
    // With t = 5 the label runs through 5, 4, 3, 2 and 1, one second each, then shows 0 and goes
    // on to the next battle. A value of 0 or less goes on at once.
    if (i >= t) {
      Write(nextBtnText, engine::Format("{0}({1})", base, 0));
      // The countdown is over: Next must not stop the routine that runs it.
      countDown = engine::RoutineHandle{};
      OnClickNext();
      co_return;
    }
    Write(nextBtnText, engine::Format("{0}({1})", base, t - i));
    // OK is open while more than 3 seconds remain and locked at 3, 2 and 1, so the popup cannot be
    // closed with it just before the next battle starts.
    SetOkInteractable(t - i > 3);
    co_await engine::WaitForSeconds{1.0f};
  }
}

// ---- Template

namespace {

std::shared_ptr<const engine::anim::AnimatorController> PiggyController() {
  // Built on the first use and then shared: the function-local static keeps one controller for
  // later popups.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto idle = std::make_shared<engine::AnimationClip>();
        idle->name = "Piggy_Idle";
        idle->length = 1;
        idle->loop = true;
        // The deposit's moment: the gauge starts to rise.
        auto deposit = std::make_shared<engine::AnimationClip>();
        deposit->name = "Piggy_Deposit";
        deposit->length = 0.6f;
        // Halfway through the 0.6 second deposit. The receiver on the same object passes the event
        // on, which starts the gauge.
        deposit->events.emplace_back(0.3f, "OnAnimationEvent");
        b.Bool("max").Clip(idle).Clip(deposit);
        b.State("Idle", "Piggy_Idle").State("PiggyBank", "Piggy_Deposit");
        b.Default("Idle");
        // The deposit plays to its end and then returns to the idle loop, so PiggyAfterFrames need
        // not switch back itself.
        b.Transition("PiggyBank", "Idle", 1.0f);
      });
  return controller;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                          engine::Vector2 size) {
  return SharedPopups::AddBox(parent, name, pos, size);
}

// Returns the object and not the text, because the callers switch these labels on and off as a
// whole.
engine::GameObject& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                          engine::Vector2 size, const std::string& key, int fontSize = 30) {
  auto& text = SharedPopups::AddText(parent, name, pos, size, fontSize);
  text.text(SharedPopups::Text(key));
  return text.gameObject();
}

}  // namespace

void PopupBattleResult::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleResult",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupBattleResult>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1000, 1760};
        // Neither a close button nor a tap on the dimmed background closes this popup. Leaving
        // goes through its own buttons, which also take care of the battle page.
        options.closeButton = false;
        options.dimCloses = false;
        // In place of the standard show and hide animator: the same show and hide with the outcome's look.
        options.animated = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        Kestovar::BattleResultAnimator::Attach(root, popup);
        engine::GameObject& content = *parts.content;

        // Titles and looks.
        popup.victoryTitleObj =
            &Label(content, "VictoryTitle", {0, 800}, {600, 90}, "str_battle_victory", 56);
        popup.defeatTitleObj = &Label(content, "DefeatTitle", {0, 800}, {600, 90}, "str_battle_defeat", 56);
        // The three stage panels share one place. Init shows at most one of them, as their
        // conditions exclude each other.
        popup.victoryStageObj = &Panel(content, "VictoryStage", {0, 740}, {600, 20});
        popup.victorySubjObj = &Panel(content, "VictorySubjugation", {0, 740}, {600, 20});
        popup.defeatStageObj = &Panel(content, "DefeatStage", {0, 740}, {600, 20});
        popup.gemObject = &Panel(content, "Gems", {380, 800}, {200, 60});
        SharedPopups::AddImage(*popup.gemObject, "Icon", {-70, 0}, {50, 50}, {0.4f, 0.8f, 1, 1});
        popup.gemCount = &SharedPopups::AddText(*popup.gemObject, "Count", {30, 0}, {140, 50}, 30);
        popup.victorySubjGemObj = &Panel(content, "VictorySubjugationGems", {-380, 800}, {200, 60});

        // Rewards.
        engine::GameObject& rewards = Panel(content, "Rewards", {0, 620}, {900, 200});
        popup.rewardObj = &rewards;
        popup.victoryRewardText =
            &Label(rewards, "VictoryRewardText", {0, 80}, {600, 40}, "str_battle_reward", 28);
        // Five views, centred from x = -320 to 320 in steps of 160. Init fills them from the left
        // and hides the rest.
        for (int i = 0; i < 5; ++i) {
          engine::GameObject& view =
              Kestovar::ItemReward::Build(rewards, "Reward_" + std::to_string(i), {130, 130});
          if (auto* rt = view.rectTransform())
            rt->anchoredPosition({-320.0f + 160.0f * static_cast<float>(i), -20});
          popup.rewardItems.emplace_back(view.GetComponent<Kestovar::ItemReward>());
        }

        // Piggy bank.
        engine::GameObject& piggy = Panel(content, "PiggyBank", {0, 460}, {900, 100});
        auto& piggyAnimator = piggy.AddComponent<engine::anim::Animator>();
        piggyAnimator.controller = PiggyController();
        // SetPiggyBank finds the panel to show or hide through this animator, so it must sit on
        // the panel's own object.
        popup.piggyAnim = &piggyAnimator;
        popup.piggyAnimRecv = &piggy.AddComponent<AnimationEventReceive>();
        auto& fill = SharedPopups::AddImage(piggy, "Fill", {0, 0}, {600, 36}, {0.9f, 0.5f, 0.7f, 1});
        popup.piggySlider = &SharedPopups::AddSlider(fill);
        popup.piggyFill = &fill.gameObject().AddComponent<ImageColorSetting>();
        popup.piggyValueText = &SharedPopups::AddText(piggy, "Value", {0, 0}, {200, 40}, 28);
        // NotFull and Full lie on the same spot; SetPiggyBank shows one and hides the other.
        popup.piggyNotFullObject = &Panel(piggy, "NotFull", {380, 0}, {120, 80});
        popup.piggyNotFullBtn =
            &SharedPopups::AddButton(*popup.piggyNotFullObject, "OpenBtn", {0, 0}, {120, 80});
        popup.piggyFullObject = &Panel(piggy, "Full", {380, 0}, {120, 80});
        popup.piggyBuyBtn = &SharedPopups::AddButton(*popup.piggyFullObject, "BuyBtn", {0, 0}, {120, 80});

        // Subjugation revival rows.
        engine::GameObject& revival = Panel(content, "Revival", {0, 220}, {980, 320});
        popup.revivalItemRoot = &revival;
        for (int i = 0; i < kRevivalRows; ++i) {
          auto& row =
              ItemBattleCharacterHeroRevival::Build(revival, ("Revival_" + std::to_string(i)).c_str());
          if (auto* rt = row.gameObject().rectTransform())
            rt->anchoredPosition({-420.0f + 140.0f * static_cast<float>(i), 0});
          popup.revivalItems.emplace_back(&row);
        }

        // Defeat tip.
        popup.loseTipText = &SharedPopups::AddText(content, "LoseTip", {0, 300}, {860, 120}, 30);
        popup.loseTipShortCutShop = &SharedPopups::AddButton(content, "LoseTipShop", {0, 180}, {300, 90});

        // Next-stage preview: monsters, army, heroes and strength.
        engine::GameObject& preview = Panel(content, "Preview", {0, 40}, {980, 760});
        popup.spTextMon = &SharedPopups::AddText(preview, "SpMonster", {300, 340}, {300, 40}, 28);
        engine::GameObject& monsters = Panel(preview, "Monsters", {0, 250}, {960, 140});
        // Only one monster row is built here. Awake takes it as the first row and its parent as
        // the place for the rows.
        auto& monster = ItemBattleCharacterMonster::Build(monsters, "Monster");
        popup.monCharTemplate = &monster;
        engine::GameObject& units = Panel(preview, "Units", {0, 80}, {960, 160});
        // The order carries meaning: row i stands for barracks i + 1, so these three rows cover
        // barracks 1 to 3.
        for (int i = 0; i < 3; ++i) {
          auto& row = ItemBattleCharacterUnit::Build(units, ("Unit_" + std::to_string(i)).c_str());
          if (auto* rt = row.gameObject().rectTransform())
            rt->anchoredPosition({-300.0f + 200.0f * static_cast<float>(i), 0});
          popup.unitCharList.emplace_back(&row);
        }
        popup.unitCountText = &SharedPopups::AddText(preview, "UnitCount", {-300, -20}, {240, 40}, 28);
        popup.createUnitPriceText = &SharedPopups::AddText(preview, "CreatePrice", {300, -20}, {240, 40}, 28);
        engine::GameObject& heroes = Panel(preview, "Heroes", {0, -160}, {960, 160});
        // The index is also the slot number in HeroSlot, both for drawing the row and for the tap
        // on it.
        for (int i = 0; i < 5; ++i) {
          auto& row = ItemBattleCharacterHero::Build(heroes, ("Hero_" + std::to_string(i)).c_str());
          if (auto* rt = row.gameObject().rectTransform())
            rt->anchoredPosition({-360.0f + 180.0f * static_cast<float>(i), 0});
          popup.heroCharList.emplace_back(&row);
        }
        popup.spTextPlayer = &SharedPopups::AddText(preview, "SpPlayer", {-300, -290}, {360, 40}, 28);
        popup.spWarningObj =
            &Label(preview, "SpWarning", {200, -290}, {360, 40}, "str_battle_sp_warning", 26);

        // Potions.
        engine::GameObject& potions = Panel(content, "Potions", {0, -420}, {980, 100});
        engine::GameObject& toggle = Panel(potions, "AutoPotion", {-380, 0}, {180, 80});
        toggle.AddComponent<engine::ui::Image>().color({0.3f, 0.3f, 0.4f, 1});
        Label(toggle, "Label", {0, 0}, {170, 70}, "str_auto_potion", 24);
        popup.autoPotionToggle = &toggle.AddComponent<engine::ui::Toggle>();
        for (int i = 0; i < kPotionKinds; ++i)
          popup.potionTextArr.emplace_back(
              &SharedPopups::AddText(potions, "Potion_" + std::to_string(i),
                                     {-120.0f + 140.0f * static_cast<float>(i), 0}, {120, 60}, 28));
        popup.potionInfoBtn = &SharedPopups::AddButton(potions, "PotionInfo", {400, 0}, {80, 80});
        popup.potionInfoObj =
            &Label(potions, "PotionInfoDesc", {0, 100}, {800, 80}, "str_auto_potion_desc", 24);
        popup.potionInfoObj->SetActive(false);

        // Buttons.
        engine::GameObject& buttons = Panel(content, "Buttons", {0, -680}, {980, 260});
        engine::ui::Text* okLabel = nullptr;
        popup.okBtn = &SharedPopups::AddButton(buttons, "OkBtn", {-250, -40}, {300, 110}, &okLabel);
        popup.okText = okLabel;
        engine::ui::Text* resLabel = nullptr;
        popup.resBtn = &SharedPopups::AddButton(buttons, "ResBtn", {250, -40}, {300, 110}, &resLabel);
        if (resLabel) resLabel->text(SharedPopups::Text("str_resurrection"));
        popup.resText = &SharedPopups::AddText(buttons, "ResText", {250, 60}, {460, 60}, 24);
        // A child of the continue button, so the price disappears together with it.
        popup.retryCostText =
            &SharedPopups::AddText(popup.resBtn->gameObject(), "Cost", {0, -30}, {200, 40}, 26);
        engine::ui::Text* nextLabel = nullptr;
        // Lies on the same spot as ResBtn, as WorldMapBtn does on OkBtn. Init shows at most one
        // button of each pair, and a change to those conditions must keep it so.
        popup.nextBtn = &SharedPopups::AddButton(buttons, "NextBtn", {250, -40}, {300, 110}, &nextLabel);
        popup.nextBtnText = nextLabel;
        engine::ui::Text* mapLabel = nullptr;
        popup.backToWorldMapBtn =
            &SharedPopups::AddButton(buttons, "WorldMapBtn", {-250, -40}, {300, 110}, &mapLabel);
        if (mapLabel) mapLabel->text(SharedPopups::Text("str_battle_world_map"));
        // The auto-next switch: its own button flips the look and the popup's handler follows.
        engine::GameObject& autoNext = Panel(buttons, "AutoNext", {0, 80}, {260, 80});
        autoNext.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.28f, 1});
        auto& switcher = autoNext.AddComponent<SwitchButton>();
        popup.autoNextBattleBtn = &autoNext.AddComponent<engine::ui::Button>();
        switcher.switchBtn = popup.autoNextBattleBtn;
        switcher.onObject =
            &SharedPopups::AddImage(autoNext, "On", {-100, 0}, {40, 40}, {0.3f, 0.9f, 0.4f, 1}).gameObject();
        switcher.offObject =
            &SharedPopups::AddImage(autoNext, "Off", {-100, 0}, {40, 40}, {0.5f, 0.5f, 0.5f, 1}).gameObject();
        Label(autoNext, "Label", {30, 0}, {200, 70}, "str_auto_next", 26);
        popup.autoNextBtnSwitch = &switcher;
      },
      true);
}
