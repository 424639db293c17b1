/*
 * Prepares a subjugation stage: draws up to four buffs, lets the player pick one, and then starts
 * or skips the battle. Init redraws everything for a stage: the offer, the strengths of both sides
 * and the skip button. Start and skip both go through ApplyBuff, which enters the chosen buff into
 * the run, after a reward ad where one is needed, before the battle or the skip goes on. A skip
 * marks the stage cleared, shows its rewards and returns through OfferNextStage to Init with the
 * next stage.
 */
#include "battle_screens/PopupSubjugationBuff.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle_screens/BattleRewards.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupGetRewardInfoVictory.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffExtention.h"
#include "data/tables/SubjugationParty.h"
#include "data/tables/SubjugationStage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "screens/HUDUnitInfoSubjugation.h"
#include "screens/PopupDimFadeInOut.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

using Kestovar::PlayerContext;

namespace {

// Values of buff_type and character_type in the buff table; ApplyBuffIdx chooses the effect by
// them.
constexpr int kBuffAttack = 1, kBuffHp = 2, kBuffHeal = 3, kBuffCount = 4;
constexpr int kCharUnit = 1, kCharHero = 2;
// As a property_type this matches heroes of every grade.
constexpr int kAnyGrade = -999;
// Five slots and the heroes recruiting buffs may bring in behind them.
constexpr int kHeroRows = 7;

// Null without a mode or a record. Steps that run later, after an ad or a closed popup, fetch it
// again instead of keeping the pointer.
SubjugationData* Record() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// The hero's grade from its row, or 0 without one.
int GradeOf(int hid) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  return row ? row->grade() : 0;
}

// Comes on top of the hero's own hp, both when a heal is measured and when a fallen hero returns.
// Halves round to the even number: 2.5 gives 2, 3.5 gives 4.
int HpBonus(int hid) {
  return engine::RoundHalfEvenToInt(
      ProjectUtility::GetSkillStatValue(hid, PopupSubjugationBuff::kHpSkillType));
}

}  // namespace

void PopupSubjugationBuff::Init(bool ad, int stageNum, int stageSub, int openStart) {
  // Chapter and stage go in first because all three setters below read them, and SetSkip has to
  // follow SetUnitInfo, whose two strengths it compares.
  stageChapter = stageNum;
  stageIdx = stageSub;
  startChosen_ = false;
  // Three-valued: 1 and 0 set the flag, while any other value, such as the -1 from OfferNextStage,
  // keeps the choice made when the popup was first opened.
  if (openStart == 1) openAtStart = true;
  if (openStart == 0) openAtStart = false;
  SetAd(ad);
  SetUnitInfo();
  SetSkip();
}

// The common gate for the offer, both buttons and both clicks. It is false past the last stage and
// also while the stage table is missing.
bool PopupSubjugationBuff::HasStage() const {
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  return stages && stages->GetData(stageIdx) != nullptr;
}

void PopupSubjugationBuff::EnsureRows() {
  // The prefab is itself the first row and stays where it is, so only the rows after it are
  // cloned. Later calls find the list full and add nothing.
  if (instItems.empty() && itemPrefab) {
    if (auto* first = itemPrefab->GetComponent<ItemSubjugationBuff>()) instItems.emplace_back(first);
  }
  if (!itemPrefab) return;
  for (int i = static_cast<int>(instItems.size()); i < createCnt; ++i) {
    // Row i goes under root i; without such a root it goes beside the prefab.
    engine::Transform* parent =
        i < static_cast<int>(buffRootArr.size()) ? buffRootArr[static_cast<size_t>(i)].get() : nullptr;
    engine::Ref<engine::GameObject> clone =
        engine::Instantiate(*itemPrefab, parent ? parent : itemPrefab->transform().parent(), false);
    auto* row = clone ? clone->GetComponent<ItemSubjugationBuff>() : nullptr;
    if (!row) break;
    // Clones join the same group as the first row, so that choosing one row switches the others
    // off.
    if (row->toggle && toggleGroup) row->toggle->group(toggleGroup.get());
    instItems.emplace_back(row);
  }
}

void PopupSubjugationBuff::SetAd(bool ad) {
  adComp = ad;
  EnsureRows();
  auto buffs = PlayerContext::Table<Kestovar::SubjugationBuff>();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto* record = Record();
  auto* stage = PlayerContext::Stage();
  // The draw depends on the state of the run: the heroes in the slots with their hp, the number of
  // units and the unlocked heroes. If the hero table, the record or the stage data is missing, it
  // still runs, on an empty party.
  Kestovar::SubjugationParty party;
  if (heroes && record && stage) {
    std::vector<int32_t> owned;
    for (const auto& [hid, hero] : stage->HeroState)
      if (hero && !hero->IsLock) owned.push_back(hid);
    party = Kestovar::SubjugationParty::Gather(
        *heroes, std::vector<int32_t>(record->HeroSlot.begin(), record->HeroSlot.end()), record->HeroHp,
        record->UnitList.Count(), owned, PlayerContext::Define("subjugation_produce_unit_max_vlaue"));
  }
  // Past the island's last stage nothing is offered: there is no battle to prepare.
  const bool hasStage = HasStage();
  // Counts the buffs offered, not the rows: a row whose draw gives -1 is hidden, and the next row
  // tries the same place.
  int place = 1;
  for (auto& ref : instItems) {
    ItemSubjugationBuff* row = ref.get();
    if (!row) continue;
    // Place 4 is the ad offer and is filled only when ad is true; Set below marks the row as such.
    // Nothing is drawn beyond it.
    if (!hasStage || !buffs || (place == 4 && !ad) || place > 4) {
      row->gameObject().SetActive(false);
      continue;
    }
    const int buff = Kestovar::SubjugationBuffExtention::GetFixBuffIdx(*buffs, place, party);
    if (buff == -1) {
      row->gameObject().SetActive(false);
      continue;
    }
    row->gameObject().SetActive(true);
    row->Set(buff, place == 4);
    engine::Ref<PopupSubjugationBuff> self(this);
    row->OnToggleChange = [self] {
      if (PopupSubjugationBuff* popup = self.get()) popup->OnToggleChange();
    };
    ++place;
  }
  // The toggles are cleared silently and OnToggleChange is then called once by hand. A choice made
  // for the previous stage does not carry over, and the buttons are settled a single time, after
  // all rows are final.
  if (toggleGroup) toggleGroup->SetAllTogglesOff(false);
  for (auto& ref : instItems)
    if (ItemSubjugationBuff* row = ref.get(); row && row->toggle) row->toggle->SetIsOnWithoutNotify(false);
  OnToggleChange();
  if (buffListAnim) buffListAnim->Play("Show", 0, 0.0f);
}

int PopupSubjugationBuff::OfferedCount() const {
  int n = 0;
  for (const auto& ref : instItems)
    if (ItemSubjugationBuff* row = ref.get(); row && row->gameObject().activeSelf()) ++n;
  return n;
}

void PopupSubjugationBuff::SetUnitInfo() {
  playerSp = ProjectUtility::GetTotalSPSubjugation();
  enemySp = ProjectUtility::GetMonsterStageSpSubjugation(stageChapter, stageIdx);
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  // At stage 3 with 12 rows the gauge stands at a quarter; an empty table gives 0 instead of a
  // division by zero.
  const int total = stages ? static_cast<int>(stages->DataList().size()) : 0;
  if (stageSliderText) stageSliderText->text(engine::Format("{0}/{1}", stageIdx, total));
  if (stageSlider)
    stageSlider->value(total > 0 ? static_cast<float>(stageIdx) / static_cast<float>(total) : 0.0f);
  ::StageData* stage = PlayerContext::Stage();
  // Without stage data or an era state the emblem of era 1 is shown.
  const int era = stage && stage->EraState ? stage->EraState->CurrentEra : 1;
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (imagPlayerIcon && config)
    imagPlayerIcon->sprite(config->GetDynamicImg(engine::Format("Dynamic_Icon_ClassEmblem_{0}", era)));
  if (unitInfo) unitInfo->Show();
  if (textMonsterSP) textMonsterSP->text(std::to_string(enemySp));
  // The living heroes of the run, one row each in slot order; the fallen ones sit this stage out.
  for (auto& ref : heroIcon)
    if (ItemBattleCharacterHero* row = ref.get()) row->gameObject().SetActive(false);
  auto* record = Record();
  size_t next = 0;
  // slot walks the heroes and next the rows: with slot 0 fallen, the hero in slot 1 takes the
  // first row. Heroes beyond the last row are not shown.
  for (int slot = 0; record && slot < record->HeroSlot.Count() && next < heroIcon.size(); ++slot) {
    if (record->GetHeroHp(slot) <= 0) continue;
    ItemBattleCharacterHero* row = heroIcon[next++].get();
    if (!row) continue;
    row->gameObject().SetActive(true);
    row->Init(-1, record->HeroSlot[slot], false, false, nullptr, true);
  }
}

void PopupSubjugationBuff::SetSkip() {
  auto* mode = PlayerContext::Mode();
  std::shared_ptr<::ItemData> ticket;
  if (mode)
    for (const auto& item : mode->ItemData())
      if (item && item->ItemID == kSkipTicket) ticket = item;
  // A count at or below zero is set to 0 in both the plain field and its property, so the two
  // agree and the text below cannot show a negative number.
  if (ticket && ticket->Count <= 0) {
    ticket->Count = 0;
    ticket->CountProperty.Value(0);
  }
  OffSkipDesc();
  // The player's strength is scaled by the rate in percent and must exceed the enemy's. With a
  // rate of 80 and a strength of 1000, a stage of 700 can be skipped and one of 900 cannot; an
  // equal value is not enough.
  const float rate = static_cast<float>(PlayerContext::Define("subjugation_clearing_sp_rate"));
  const bool strong = rate * 0.01f * static_cast<float>(playerSp) > static_cast<float>(enemySp);
  // The number of tickets plays no part here: the button also shows at zero, and OnClickSkip then
  // answers with a message.
  if (skipBtn) skipBtn->gameObject().SetActive(HasStage() && strong);
  if (skipCountText) skipCountText->text(engine::Format("1/{0}", ticket ? ticket->Count : 0));
}

void PopupSubjugationBuff::SetActiveBuffIdx() {
  // Emptied first, so that switching the last toggle off leaves no selection behind. Hidden rows
  // do not count, whatever their toggle says.
  selectBuff = {};
  for (const auto& ref : instItems)
    if (ItemSubjugationBuff* row = ref.get(); row && row->gameObject().activeSelf() && row->IsToggleOn()) {
      selectBuff = row;
      return;
    }
}

void PopupSubjugationBuff::OnToggleChange() {
  // The buttons are decided from the selection, so it has to be current first. With three buffs
  // offered and none chosen, both stay disabled.
  SetActiveBuffIdx();
  // With nothing offered the run goes on without a buff instead of being stuck here.
  const bool go = HasStage() && (selectBuff.get() != nullptr || OfferedCount() == 0);
  if (skipBtn) skipBtn->interactable(go);
  if (startBtn) startBtn->interactable(go);
}

// The -1 for no buff also goes into the start log.
int PopupSubjugationBuff::SelectedIdx() const {
  ItemSubjugationBuff* row = selectBuff.get();
  return row ? row->BuffIdx : -1;
}

// Every path ends in then, so start and skip go on even if no buff was granted. Whoever calls this
// must put the follow-up into then, since with an ad it runs long after this method has returned.
void PopupSubjugationBuff::ApplyBuff(std::function<void()> then) {
  ItemSubjugationBuff* row = selectBuff.get();
  if (!row) {
    if (then) then();
    return;
  }
  // Copied now, because the row may be gone or show another buff when the ad answers.
  const int buff = row->BuffIdx;
  // Buffs without an ad, and all buffs for a player who skips ads, are entered at once.
  if (!row->AdsBuff || ProjectUtility::IsSkipAds()) {
    ApplyBuffIdx(buff);
    if (then) then();
    return;
  }
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  // An ad that cannot be shown grants no buff, but the run still goes on.
  if (!plugins) {
    if (then) then();
    return;
  }
  // The battle or the skip waits for the answer, so it reads the record with the buff in it.
  applying_ = true;
  // The flag is already up before the ad is asked for, so an answer that comes at once can still
  // lower it. Raised afterwards, it would stay up and block both buttons.
  engine::Ref<PopupSubjugationBuff> self(this);
  plugins->ADProp().ShowRewardAD(KvMaxProp::AdRewardType::Subjugation, [self, buff, then](bool ok) {
    if (PopupSubjugationBuff* popup = self.get()) popup->applying_ = false;
    // Granting needs only the record, so a buff earned by a watched ad is entered even if the
    // popup is gone by then.
    if (ok) ApplyBuffIdx(buff);
    if (then) then();
  });
}

void PopupSubjugationBuff::OnClickStart() {
  // A second press while the ad is pending would run the whole start again.
  if (applying_ || !HasStage()) return;
  engine::Ref<PopupSubjugationBuff> self(this);
  ApplyBuff([self] {
    PopupSubjugationBuff* popup = self.get();
    if (popup) popup->GoToBattle();
  });
}

void PopupSubjugationBuff::GoToBattle() {
  // The choice is copied before Hide, so what follows does not depend on the state of a hidden
  // popup.
  const int buff = SelectedIdx();
  const bool atStart = openAtStart;
  const int island = stageChapter;
  // Set before hiding, so that anything reading it during the hide already sees that a start was
  // chosen; Init resets it.
  startChosen_ = true;
  Hide();
  // With openAtStart false the popup only closes; opening the battle page is done here just for
  // the other case.
  if (!atStart) return;
  GameRoot* root = GameRoot::Instance();
  auto* record = Record();
  if (!root || !record) return;
  if (auto* stagePopup = root->UISystem().GetUI<PopupStageSubjugation>()) stagePopup->Hide();
  root->UISystem().OpenUI<PopupDimFadeInOut>([](PopupDimFadeInOut& fade) { fade.Init(nullptr, false); });
  // The stage to fight comes from the record's progress on the island, and page and log receive
  // the same number.
  const int stage = record->GetNextStageIdx(island);
  root->UISystem().OpenUI<PageBattle>([island, stage, buff](PageBattle& page) {
    page.Set(island, stage, true);
    SendLogStart(island, stage, buff, false);
  });
}

void PopupSubjugationBuff::OnClickSkip() {
  if (applying_ || !HasStage()) return;
  // The ticket is only checked here and taken in the callback below, so a skip that never gets its
  // answer costs nothing.
  if (!ProjectUtility::CheckCost(3, kSkipTicket, engine::BigInteger(1), false)) {
    const std::string text = engine::Format(Kestovar::SharedPopups::Text("str_currency_lack_title"),
                                            Kestovar::SharedPopups::Text("str_item_name_401"));
    if (GameRoot* root = GameRoot::Instance())
      root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
          [text](Kestovar::PopupToastmessage& toast) { toast.ShowToast(text); });
    return;
  }
  engine::Ref<PopupSubjugationBuff> self(this);
  // Read before the ad, since the selection may have changed when the callback runs.
  const int buff = SelectedIdx();
  ApplyBuff([self, buff] {
    PopupSubjugationBuff* popup = self.get();
    auto* record = Record();
    // With the popup or the record gone the skip is dropped before the ticket or the stage is
    // touched.
    if (!popup || !record) return;
    const int island = popup->stageChapter;
    // Logged ahead of SetClearStage, so that the log names the stage being skipped and not the one
    // after it.
    SendLogStart(island, record->GetNextStageIdx(island), buff, true);
    // Spending is a reward with a negative amount: -1 takes one ticket.
    if (UserDataSystem* user = PlayerContext::UserData())
      user->SetReward(3, kSkipTicket, engine::BigInteger(-1));
    const int cleared = popup->stageIdx;
    record->SetClearStage(island, cleared);
    record->ClearedStageList.push_back(cleared);
    // Requested after the ticket, the cleared stage and the run's list have changed, so one save
    // covers all three.
    PlayerContext::RequestSave();
    popup->ShowSkipRewards(cleared);
  });
}

void PopupSubjugationBuff::ShowSkipRewards(int clearedStage) {
  GameRoot* root = GameRoot::Instance();
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  auto row = stages ? stages->GetData(clearedStage) : nullptr;
  if (!root || !row) return;
  // Three parallel lists, as the reward popup takes them: position i in each belongs to the same
  // reward.
  std::vector<int> types, idxs;
  std::vector<engine::BigInteger> values;
  for (const Kestovar::RewardTriple& t : Kestovar::BattleRewards::Of(row.get())) {
    types.push_back(t.type);
    idxs.push_back(t.idx);
    values.push_back(t.value);
  }
  engine::Ref<PopupSubjugationBuff> self(this);
  // The lists are captured by copy, because the initialiser may run after this method has
  // returned.
  root->UISystem().OpenUI<PopupGetRewardInfoVictory>(
      [self, types, idxs, values](PopupGetRewardInfoVictory& p) {
        p.Init(types, idxs, values, true);
        p.onClosed = [self] {
          if (PopupSubjugationBuff* popup = self.get()) popup->OfferNextStage();
        };
      });
}

void PopupSubjugationBuff::OfferNextStage() {
  auto* record = Record();
  if (!record) return;
  // The skipped stage is already marked as cleared in the record, so this gives the stage after
  // it.
  const int next = record->GetNextStageIdx(stageChapter);
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  // An ad_choice of 1 in the next stage's row opens the ad place; without a row there is no ad
  // offer.
  auto row = stages ? stages->GetData(next) : nullptr;
  // Past the island's last stage Init shows no offer and neither start nor skip.
  Init(row && row->ad_choice() == 1, stageChapter, next, -1);
  // An information popup opened earlier would still show the stage just skipped.
  if (GameRoot* root = GameRoot::Instance())
    if (auto* info = root->UISystem().GetUI<PopupSubjugationInfo>()) info->Init(stageChapter);
}

void PopupSubjugationBuff::RefreshText() {
  const int n = static_cast<int>(skipDescTextArr.size());
  for (int i = 0; i < n; ++i) {
    engine::ui::Text* text = skipDescTextArr[static_cast<size_t>(i)].get();
    if (!text) continue;
    // The text keys count from 1, so the first line reads the key ending in 1.
    std::string line =
        Kestovar::SharedPopups::Text(engine::Format("str_subjugation_skip_warining_{0}", i + 1));
    // Only the last line takes a number. It is the same rate SetSkip calculates with, so the
    // explanation follows the rule when the value changes.
    if (i == n - 1) line = engine::Format(line, PlayerContext::Define("subjugation_clearing_sp_rate"));
    text->text(line);
  }
}

void PopupSubjugationBuff::OnClickDesc() {
  // An open panel is left alone, which also keeps the touch listener from being added a second
  // time.
  if (!skipDescObj || skipDescObj->activeSelf()) return;
  skipDescObj->SetActive(true);
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  PanAndZoom* camera = mode ? mode->IngameCamera() : nullptr;
  // Without a camera no touch can close the panel; it then stays until the next Init, whose
  // SetSkip closes it.
  if (!camera) return;
  // The camera that received the listener is remembered, because another mode may be current when
  // the listener has to be removed.
  descCamera_ = camera;
  engine::Ref<PopupSubjugationBuff> self(this);
  camera->onStartEveryTouch.AddListener(this, [self] {
    if (PopupSubjugationBuff* popup = self.get()) popup->OffSkipDesc();
  });
}

// Works with the panel open or closed, as SetSkip calls it on every Init. The listener is found by
// its owner, the same this that OnClickDesc registered it with.
void PopupSubjugationBuff::OffSkipDesc() {
  if (skipDescObj) skipDescObj->SetActive(false);
  if (PanAndZoom* camera = descCamera_.get()) camera->onStartEveryTouch.RemoveListener(this);
  descCamera_ = nullptr;
}

void PopupSubjugationBuff::OnDestroy() {
  // The camera outlives the popup: its touch must not call into a popup that is gone.
  if (PanAndZoom* camera = descCamera_.get()) camera->onStartEveryTouch.RemoveListener(this);
  descCamera_ = nullptr;
  Kestovar::UIBase::OnDestroy();
}

void PopupSubjugationBuff::SendLogStart(int chapter, int stage, int buffIdx, bool skip) {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  // Without the plugin system the log is dropped and the run is not held up.
  if (!plugins) return;
  const std::vector<KvParameter> args{
      {"chapter", chapter}, {"stage", stage}, {"buff", buffIdx}, {"skip", skip ? 1 : 0}};
  plugins->AnalyticsProp().AllEvent(IngameEventType::None, "m_subjugation_start", args);
}

void PopupSubjugationBuff::ApplyBuffIdx(int buffIdx) {
  auto buffs = PlayerContext::Table<Kestovar::SubjugationBuff>();
  auto row = buffs ? buffs->GetData(buffIdx) : nullptr;
  auto* record = Record();
  if (!row || !record) return;
  const int type = row->buff_type();
  // Attack and hp buffs are only noted in the record. The others act at once and leave no entry,
  // so they do not make PopupStageSubjugation ask before the run is left.
  if (type == kBuffAttack || type == kBuffHp) {
    record->BuffIdxs.push_back(buffIdx);
    return;
  }
  const bool anyGrade = row->property_type() == kAnyGrade;
  // For heroes property_type lies three above the grade: 4 means grade 1. With kAnyGrade the
  // result is not used, and for units the raw value goes to AddUnits as the barracks index.
  const int grade = row->property_type() - 3;
  // Combinations not listed here, such as healing for units, change nothing.
  if (row->character_type() == kCharHero && type == kBuffHeal) {
    HealHeroes(grade, anyGrade, row->buff_value());
  } else if (row->character_type() == kCharHero && type == kBuffCount) {
    BringHeroes(grade, anyGrade, row->buff_value());
  } else if (row->character_type() == kCharUnit && type == kBuffCount) {
    AddUnits(row->property_type(), row->buff_value());
  }
}

void PopupSubjugationBuff::HealHeroes(int grade, bool anyGrade, int percent) {
  auto* record = Record();
  auto* stage = PlayerContext::Stage();
  if (!record || !stage) return;
  for (int slot = 0; slot < record->HeroSlot.Count(); ++slot) {
    const int hid = record->HeroSlot[slot];
    const int g = GradeOf(hid);
    // Grade 0 means the hero has no table row; such a slot is passed over even when any grade
    // would do.
    if (g == 0 || (!anyGrade && g != grade)) continue;
    auto hero = stage->GetHero(hid);
    if (!hero) continue;
    const int a = record->GetHeroHp(slot);
    // Fallen heroes are not healed; bringing them back is left to BringHeroes.
    if (a < 1) continue;
    const float statHp = hero->stats.hp;
    // The percentage is taken of the hero's hp plus the bonus: 1000 hp, a bonus of 200 and 30
    // percent heal 360.
    const int heal = engine::RoundHalfEvenToInt((static_cast<float>(HpBonus(hid)) + statHp) * 0.01f *
                                                static_cast<float>(percent));
    const int healed = a + heal;
    record->SetHeroHp(slot,
                      statHp < static_cast<float>(healed) ? engine::RoundHalfEvenToInt(statHp) : healed);
  }
}

void PopupSubjugationBuff::BringHeroes(int grade, bool anyGrade, int count) {
  auto* record = Record();
  auto* stage = PlayerContext::Stage();
  if (!record || !stage) return;
  std::vector<int> candidates;
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    const int g = GradeOf(hid);
    if (g == 0 || (!anyGrade && g != grade)) continue;
    const int slot = record->FindHeroIndex(hid);
    // A hero alive in the run is no candidate, but a fallen one is, so this buff can revive as
    // well as recruit.
    if (slot >= 0 && record->GetHeroHp(slot) > 0) continue;
    candidates.push_back(hid);
  }
  // A negative table value becomes 0 and a very large one kMaxBuffCount.
  const int wanted = std::clamp(count, 0, kMaxBuffCount);
  std::vector<int> taken;
  // Too few candidates means all of them come, without a draw.
  if (static_cast<int>(candidates.size()) < wanted) {
    taken = candidates;
  } else {
    // Each hero drawn leaves the list, so none is taken twice. The list cannot run dry before the
    // last draw, as wanted is at most its size: two out of five leave three.
    for (int i = 0; i < wanted; ++i) {
      const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
      taken.push_back(candidates[static_cast<size_t>(pick)]);
      candidates.erase(candidates.begin() + pick);
    }
  }
  for (int hid : taken) {
    const int slot = record->FindHeroIndex(hid);
    // A hero not yet in the run gets a new entry. One that already has a slot must have fallen,
    // since the living were left out above, and keeps that slot with its hp filled up.
    if (slot < 0) {
      record->AddHero(hid);
      continue;
    }
    auto hero = stage->GetHero(hid);
    record->SetHeroHp(slot, HpBonus(hid) + engine::RoundHalfEvenToInt(hero ? hero->stats.hp : 0.0f));
  }
}

void PopupSubjugationBuff::AddUnits(int barracks, int count) {
  auto* record = Record();
  auto unit = ProjectUtility::GetUnitDataByIndex(barracks);
  if (!record || !unit) return;
  const int copies = std::clamp(count, 0, kMaxBuffCount);
  // Each copy is an entry of its own: a buff value of 3 adds the same unit index three times, as
  // long as the limit allows it.
  for (int i = 0; i < copies; ++i) record->UnitList.Add(unit->idx());
}

void PopupSubjugationBuff::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupSubjugationBuff",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupSubjugationBuff>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1400};
        options.closeButton = false;
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        // The run's progress, the player's emblem and army, the monsters' strength.
        popup.stageSliderText = &SharedPopups::AddText(content, "StageText", {0, 670}, {400, 40}, 28);
        popup.stageSlider =
            &SharedPopups::AddGauge(content, "StageSlider", {0, 630}, {600, 20}, {0.9f, 0.7f, 0.2f, 1});
        popup.imagPlayerIcon = &SharedPopups::AddImage(content, "PlayerIcon", {-390, 540}, {80, 80});
        engine::GameObject& army = SharedPopups::AddBox(content, "UnitInfo", {-80, 540}, {500, 110});
        popup.unitInfo = &HUDUnitInfoSubjugation::Build(army);
        popup.textMonsterSP = &SharedPopups::AddText(content, "MonsterSp", {320, 540}, {220, 40}, 28);
        engine::GameObject& heroes = SharedPopups::AddBox(content, "Heroes", {0, 420}, {840, 140});
        auto& heroLayout = heroes.AddComponent<engine::ui::HorizontalLayoutGroup>();
        heroLayout.spacing = 6;
        heroLayout.childForceExpandWidth = false;
        heroLayout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
        for (int i = 0; i < kHeroRows; ++i) {
          ItemBattleCharacterHero& row =
              ItemBattleCharacterHero::Build(heroes, ("HeroIcon" + std::to_string(i + 1)).c_str());
          // Built hidden; SetUnitInfo shows as many as there are living heroes.
          row.gameObject().SetActive(false);
          popup.heroIcon.emplace_back(&row);
        }
        engine::GameObject& list = SharedPopups::AddBox(content, "BuffList", {0, 0}, {800, 700});
        // The offer pops in on every draw.
        popup.buffListAnim = &list.AddComponent<engine::anim::Animator>();
        // Idle is the default state, so the pop-in plays only when SetAd asks for Show, which then
        // passes over into Idle.
        popup.buffListAnim->controller =
            engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
              using Clip = engine::AnimationClip;
              b.Clip(std::make_shared<Clip>(Clip{"BuffListShow", 0.3f, false, {}}))
                  .Clip(std::make_shared<Clip>(Clip{"BuffListIdle", 1.0f, true, {}}))
                  .State("Show", "BuffListShow")
                  .State("Idle", "BuffListIdle")
                  .Default("Idle")
                  .Transition("Show", "Idle", 1.0f);
            });
        auto& group = list.AddComponent<engine::ui::ToggleGroup>();
        // The group has to accept that nothing is chosen, because SetAd clears all toggles after
        // each draw.
        group.allowSwitchOff = true;
        popup.toggleGroup = &group;
        for (int i = 0; i < popup.createCnt; ++i) {
          // The roots go down in steps of 170 from 255, so the second sits at 85; at a height of
          // 150 that leaves a gap of 20.
          engine::GameObject& slot =
              SharedPopups::AddBox(list, "BuffRoot" + std::to_string(i + 1),
                                   {0, 255.0f - 170.0f * static_cast<float>(i)}, {760, 150});
          popup.buffRootArr.emplace_back(&slot.transform());
        }
        ItemSubjugationBuff& first = ItemSubjugationBuff::Build(popup.buffRootArr[0]->gameObject(), "Buff");
        if (first.toggle) first.toggle->group(&group);
        // Only this one row is built here; EnsureRows clones it into the remaining roots when the
        // first offer is drawn.
        popup.itemPrefab = &first.gameObject();
        // The skip's explanation panel and the button that opens it.
        popup.skipDescBtn = &SharedPopups::AddButton(content, "SkipDescBtn", {-400, -500}, {60, 60});
        engine::GameObject& desc = SharedPopups::AddBox(content, "SkipDesc", {-200, -380}, {500, 220});
        for (int i = 0; i < 3; ++i)
          popup.skipDescTextArr.emplace_back(
              &SharedPopups::AddText(desc, "Desc" + std::to_string(i + 1),
                                     {0, 70.0f - 70.0f * static_cast<float>(i)}, {480, 60}, 22));
        popup.skipDescObj = &desc;
        desc.SetActive(false);
        // The texts must already be in skipDescTextArr, as RefreshText fills just what it finds
        // there.
        popup.RefreshText();
        engine::ui::Text* label = nullptr;
        popup.skipBtn = &SharedPopups::AddButton(content, "SkipBtn", {-200, -560}, {300, 110}, &label);
        // A child of the skip button, so the count disappears together with it when SetSkip hides
        // the button.
        popup.skipCountText =
            &SharedPopups::AddText(popup.skipBtn->gameObject(), "Count", {0, -40}, {200, 30}, 22);
        popup.startBtn = &SharedPopups::AddButton(content, "StartBtn", {200, -560}, {300, 110}, &label);
        // The second AddButton call has replaced label, so this text goes on the start button.
        if (label) label->text(SharedPopups::Text("str_battle_popup_fight"));
        // The subjugation tutorial ends on the way into the first battle.
        popup.startBtn->gameObject().AddComponent<TutorialRegister>().AddData(
            TutorialIdent::Subjugation_StartBtn);
        engine::Ref<PopupSubjugationBuff> self(&popup);
        popup.startBtn->onClick.AddListener([self] {
          if (PopupSubjugationBuff* p = self.get()) p->OnClickStart();
        });
        popup.skipDescBtn->onClick.AddListener([self] {
          if (PopupSubjugationBuff* p = self.get()) p->OnClickDesc();
        });
        popup.skipBtn->onClick.AddListener([self] {
          if (PopupSubjugationBuff* p = self.get()) p->OnClickSkip();
        });
      },
      true);
}
