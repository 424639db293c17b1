/*
 * Prepares the player for a stage: it lists the monsters, the army, the hero slots and the
 * rewards, compares both strengths, and opens the battle page when the player confirms. Init fills
 * everything from one stage row and subscribes to hero slot changes, which redraw the heroes and
 * the strength. The monsters have to be filled before the strength is refreshed, since the warning
 * compares against monsterSp. Buying units goes through ArmyRefill and then rebuilds the army,
 * heroes and strength. The start button first passes CheckWarningPopup, which may refuse, ask or
 * go straight on to OnClickStartBattle.
 */
#include "battle_screens/PopupBattleInfo.h"

#include <algorithm>
#include <string>

#include "battle_screens/ArmyRefill.h"
#include "battle_screens/BattleRewards.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/ItemBattleCharacterUnit.h"
#include "battle_screens/PageBattle.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/generated/BattleStageData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroList.h"
#include "screens/PopupDimFadeInOut.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// These counts are used only to build the template; the other methods go by the size of the lists.
constexpr int kHeroRows = 5;
constexpr int kUnitRows = 3;
constexpr int kRewardSlots = 4;

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

void Toast(const std::string& key) {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
        [key](Kestovar::PopupToastmessage& toast) { toast.ShowToast(SharedPopups::Text(key)); });
}

// An owned hero that is not recovering and sits in no slot, once the hero gacha is open when asked.
bool HasIdleHero(::StageData& stage, bool needsGacha) {
  // While the gacha is closed and the caller asked for that condition, no hero counts as idle, so
  // the two hero questions of CheckWarningPopup are not asked.
  if (needsGacha && !ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::ShopHeroGacha))
    return false;
  for (const auto& [idx, hero] : stage.HeroState) {
    if (!hero || hero->IsLock) continue;
    if (hero->CheckRecovery()) continue;
    // -1 means that the hero sits in no slot. One such hero is enough, so the search stops here.
    if (stage.GetHeroInSlot(idx) == -1) return true;
  }
  return false;
}

}  // namespace

void PopupBattleInfo::Awake() {
  UIBase::Awake();
  // 1.
  if (engine::GameObject* first = monCharObj.get()) {
    // The parent is remembered along with the first row, because InitMonster hands both to
    // ShowMonsters together with the list of rows.
    monCharParent = first->transform().parent();
    if (auto* row = first->GetComponent<ItemBattleCharacterMonster>()) monCharList.emplace_back(row);
  }
  // 2. The frame's own close control already hides the popup.
  engine::Ref<PopupBattleInfo> self(this);
  if (closeButton && closeButton.get() != closeBtn.get())
    closeButton->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  if (startBtn)
    startBtn->onClick.AddListener([self] {
      if (self) self->CheckWarningPopup();
    });
  if (createUnitBtn)
    createUnitBtn->onClick.AddListener([self] {
      if (self) self->OnClickCreateBtn();
    });
  // 3.
  spWarningValue = static_cast<float>(PlayerContext::Define("battle_stage_warning_value")) / 100.0f;
  // One entry per army row; a null entry stands for a row with no unit to buy.
  unitTdList.assign(unitCharList.size(), nullptr);
}

void PopupBattleInfo::Init(std::shared_ptr<Kestovar::BattleStageData> stage) {
  // 1.
  disposables.Clear();
  // A null stage is accepted: the button is unlocked, the widgets keep their earlier contents, and
  // OnClickStartBattle later returns without opening anything.
  stageData = std::move(stage);
  // OnClickStartBattle leaves the button locked, so a popup that is opened again has to unlock it
  // here.
  if (startBtn) startBtn->interactable(true);
  if (!stageData) return;
  // 2. and 3.
  const bool hidden = stageData->stage_sub() != -1;
  // A stage_sub of -1 marks a normal stage, titled with its own number; any other value is a
  // hidden stage, whose number comes from HiddenStageNumber and which also shows the extra note.
  if (titleText)
    titleText->text(hidden ? SharedPopups::Format("str_hidden_stage_title", HiddenStageNumber(*stageData))
                           : SharedPopups::Format("str_stage", stageData->stage_num()));
  Active(subStageMsg, hidden);
  // 4.
  if (::StageData* data = PlayerContext::Stage()) {
    engine::Ref<PopupBattleInfo> self(this);
    // The subscription lives in disposables, which Init and Hide both clear, so opening the popup
    // repeatedly does not stack up handlers.
    data->HeroSlot.Replaced()
        .Subscribe([self](const engine::rx::CollectionReplaceEvent<int>&) {
          if (!self) return;
          self->InitHero();
          self->RefreshPlayerSp();
        })
        .AddTo(disposables);
  }
  // 5. to 9.
  InitMonster();
  InitUnit();
  InitHero();
  // Comes after InitMonster, because the warning it switches needs the monsterSp of this stage and
  // not of the previous one.
  RefreshPlayerSp();
  InitReward();
}

int PopupBattleInfo::HiddenStageNumber(const Kestovar::BattleStageData& stage) {
  return ProjectUtility::GetHiddenStageName(stage.stage_num(), stage.stage_sub());
}

void PopupBattleInfo::InitMonster() {
  // Reads stageData without a test, so it may only run after Init has ruled out null. One call
  // both fills the rows and returns the total strength kept for the warning.
  monsterSp = Kestovar::StageEntryPower::ShowMonsters(stageData->monster_idx(), stageData->appear_value(),
                                                      monCharObj.get(), monCharParent.get(), monCharList);
  if (spTextMon) spTextMon->text(std::to_string(monsterSp));
}

void PopupBattleInfo::InitUnit() {
  ::StageData* stage = PlayerContext::Stage();
  const std::vector<Kestovar::ArmyRefill::Entry> entries =
      Kestovar::ArmyRefill::Entries(static_cast<int>(unitCharList.size()));
  // Both lists get exactly one element per row: CalcCreatePrice and OnClickCreateBtn walk
  // unitTdList and use the same index in unitPrice.
  unitTdList.assign(unitCharList.size(), nullptr);
  unitPrice.assign(unitCharList.size(), engine::BigInteger(0));
  for (size_t i = 0; i < unitCharList.size(); ++i) {
    ItemBattleCharacterUnit* row = unitCharList[i].get();
    // Barracks are numbered from 1 and rows from 0, so row 0 shows barracks 1 and row 2 shows
    // barracks 3.
    const int barracksIdx = static_cast<int>(i) + 1;
    auto barracks = stage ? stage->GetBarracks(barracksIdx) : nullptr;
    const bool open = barracks && barracks->IsOpend;
    if (row) row->gameObject().SetActive(open);
    // A closed or missing barracks hides its row and leaves a null unit at price 0. Past this line
    // stage cannot be null, since an open barracks was obtained from it.
    if (!open) continue;
    // Counts the units that came from this barracks, not those of the same type: with
    // spawnBarrackIdx values 1, 1 and 2, row 0 shows 2 and row 1 shows 1.
    int count = 0;
    for (const auto& unit : stage->UnitList)
      if (unit && unit->spawnBarrackIdx == barracksIdx) ++count;
    unitTdList[i] = entries[i].unit;
    unitPrice[i] = entries[i].price;
    if (row && entries[i].unit) row->InitUnit(entries[i].unit->idx(), count);
  }
  // Last, since the total needs the units and prices of all rows.
  CalcCreatePrice();
}

void PopupBattleInfo::CalcCreatePrice() {
  ::StageData* stage = PlayerContext::Stage();
  std::vector<Kestovar::ArmyRefill::Entry> entries(unitTdList.size());
  for (size_t i = 0; i < unitTdList.size(); ++i) entries[i] = {unitTdList[i], unitPrice[i]};
  // Only works out a plan and buys nothing; the purchase is made in OnClickCreateBtn. Without
  // stage data the unit count passed in is 0.
  const auto plan = Kestovar::ArmyRefill::Walk(stage ? stage->GetUnitEnoughCount() : 0, entries,
                                               Kestovar::ArmyRefill::Money());
  if (createUnitPriceText) createUnitPriceText->text(Kestovar::Utility::CalculateMoneyToString(plan.total));
  // A total of 0 means there is nothing to buy now, so the button is disabled.
  if (createUnitBtn) createUnitBtn->interactable(plan.total > engine::BigInteger(0));
}

void PopupBattleInfo::InitHero() {
  ::StageData* stage = PlayerContext::Stage();
  // Slots are open from the left. With activeHeroSlot at 3, slots 0 to 2 pass false for the third
  // argument below, and slots 3 and 4 pass true. Without stage data each slot passes true and gets
  // -1 as its hero.
  const int open = stage ? stage->activeHeroSlot.Value() : 0;
  engine::Ref<PopupBattleInfo> self(this);
  for (size_t i = 0; i < heroCharList.size(); ++i) {
    ItemBattleCharacterHero* row = heroCharList[i].get();
    if (!row) continue;
    const int slot = static_cast<int>(i);
    row->Init(
        slot, stage ? stage->GetSlot(slot) : -1, slot >= open, false,
        [self](int tapped) {
          if (self) self->OnClickHero(tapped);
        },
        false);
  }
}

void PopupBattleInfo::OnClickHero(int slot) {
  GameRoot* root = GameRoot::Instance();
  ::StageData* stage = PlayerContext::Stage();
  // The slot comes from the tapped row and is used as an index into heroCharList, so it is checked
  // against both ends first.
  if (!root || !stage || slot < 0 || slot >= static_cast<int>(heroCharList.size())) return;
  engine::Ref<PopupBattleInfo> self(this);
  // The callback redraws the slots and the strength, the same two steps that the subscription in
  // Init performs.
  Kestovar::StageEntryPower::OpenHeroSlot(root->UISystem(), heroCharList[static_cast<size_t>(slot)], slot,
                                          stage->GetSlot(slot), [self] {
                                            if (!self) return;
                                            self->InitHero();
                                            self->RefreshPlayerSp();
                                          });
}

void PopupBattleInfo::RefreshPlayerSp() {
  ::StageData* stage = PlayerContext::Stage();
  // 1.
  playerSp = ProjectUtility::GetTotalSP();
  // The heroes' share is kept separately so that the text can show it beside the total.
  heroSp = stage ? Kestovar::StageEntryPower::HeroShare(stage->HeroSlot) : 0;
  // 2.
  if (spTextPlayer) spTextPlayer->text(Kestovar::StageEntryPower::Text(playerSp, heroSp));
  // spWarningValue was turned from a percentage into a fraction in Awake: a table value of 80, for
  // example, becomes 0.8.
  Active(spWarningObj, Kestovar::StageEntryPower::FallsShort(playerSp, monsterSp, spWarningValue));
}

void PopupBattleInfo::InitReward() {
  // Asks for the row's rewards anew at each Init and passes the whole list to Show with the fixed
  // slots.
  const std::vector<Kestovar::RewardTriple> rewards = Kestovar::BattleRewards::Of(stageData.get(), true);
  Kestovar::BattleRewards::Show(rewards, rewardArr);
}

// Stands between the start button and the battle. The checks run in a fixed order and the first
// that applies decides, so the player gets at most one toast or one question per tap.
void PopupBattleInfo::CheckWarningPopup() {
  GameRoot* root = GameRoot::Instance();
  ::StageData* stage = PlayerContext::Stage();
  if (!root || !stage) return;
  // 1.
  if (root->TutorialSystem().IsActive("")) {
    // Neither the empty-army toast nor the questions below are reached in this case, so they
    // cannot interrupt the tutorial.
    OnClickStartBattle();
    return;
  }
  // 2.
  if (emptyArmyToast_ && stage->UnitList.Count() == 0) {
    // This is a refusal, not a question: the popup stays open and the player can buy units and try
    // again.
    Toast("str_stage_no_entry");
    return;
  }
  // 3. and 4.
  const bool idle = HasIdleHero(*stage, idleHeroNeedsGacha_);
  // Missing era data counts as era 1, which switches off the half-army question below.
  const int era = stage->EraState ? stage->EraState->CurrentEra : 1;
  std::string key;
  // Only the first matching text is used. The half-army case is strict: with MAX_UNIT at 30 in era
  // 2, 14 units ask the question because 15 > 14, while 15 units do not. An idle hero with a free
  // slot is asked about only when the army is large enough or the era is 1.
  if (stage->IsSlotEmpty() && idle)
    key = "str_battle_enter_desc_1";
  else if (static_cast<float>(stage->MAX_UNIT) * 0.5f > static_cast<float>(stage->UnitList.Count()) &&
           era > 1)
    key = "str_battle_enter_desc_3";
  else if (idle && stage->HasEmptySlot())
    key = "str_battle_enter_desc_2";
  // 6.
  if (key.empty()) {
    // An empty key means that no question applied.
    OnClickStartBattle();
    return;
  }
  // 5.
  engine::Ref<PopupBattleInfo> self(this);
  root->UISystem().OpenUI<Kestovar::PopupMessage>([self, key](Kestovar::PopupMessage& message) {
    // The cancel button closes the message through this Ref, and the battle popup beneath stays as
    // it was.
    engine::Ref<Kestovar::PopupMessage> asked(&message);
    message.Show(
        SharedPopups::Text("str_battle_popup_fight"), SharedPopups::Text(key),
        Kestovar::PopupMessage::Type::TWO_BTN,
        [self] {
          if (self) self->OnClickStartBattle();
        },
        [asked] {
          if (asked) asked->Hide();
        },
        "str_battle_popup_fight", "str_button_cancel", true);
  });
}

// Reached directly or from the confirm button of the question. It does not repeat the army checks,
// so a new caller has to go through CheckWarningPopup to keep them.
void PopupBattleInfo::OnClickStartBattle() {
  GameRoot* root = GameRoot::Instance();
  if (!root || !stageData) return;
  // A second tap while the popup hides finds the button locked.
  if (startBtn) startBtn->interactable(false);
  // The two numbers are copied out first, and the page's callback captures them by value, so it
  // depends neither on this popup nor on its stageData after Hide.
  const int num = stageData->stage_num();
  const int sub = stageData->stage_sub();
  Hide();
  // The fade is opened ahead of the battle page, so the request for it comes first.
  root->UISystem().OpenUI<PopupDimFadeInOut>([](PopupDimFadeInOut& fade) { fade.Init(nullptr, false); });
  root->UISystem().OpenUI<PageBattle>([num, sub](PageBattle& page) { page.Set(num, sub, false); });
}

void PopupBattleInfo::OnClickCreateBtn() {
  std::vector<Kestovar::ArmyRefill::Entry> entries(unitTdList.size());
  for (size_t i = 0; i < unitTdList.size(); ++i) entries[i] = {unitTdList[i], unitPrice[i]};
  // The entries carry the units and prices from the last InitUnit, so the purchase uses the same
  // figures the button's total was worked out from.
  Kestovar::ArmyRefill::BuyAll(entries, true);
  // A purchase changes the unit counts, the money and the total strength, so the rows, the next
  // price and the warning are all worked out again.
  InitUnit();
  InitHero();
  RefreshPlayerSp();
}

void PopupBattleInfo::OnClickEmpty(int) {
  Toast("str_hero_empty_notice");
}

void PopupBattleInfo::Hide() {
  // Dropped before the base class hides the popup, so that slot changes made elsewhere no longer
  // redraw it. The next Init subscribes again.
  disposables.Clear();
  UIBase::Hide();
}

void PopupBattleInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleInfo",
      [](engine::GameObject& root) { BuildWidgets(root, root.AddComponent<PopupBattleInfo>(), true); }, true);
}

// Creates the widgets and stores them in the popup's fields, which Awake, Init and the refresh
// methods read later. The order in which rows are added matters, because a row's place in its list
// is also its barracks or slot index.
void PopupBattleInfo::BuildWidgets(engine::GameObject& root, PopupBattleInfo& popup, bool closeButton) {
  Kestovar::PopupTemplateBuilder::Options options;
  options.size = {900, 1500};
  options.closeButton = closeButton;
  auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& content = *parts.content;
  popup.closeButton = parts.closeButton;
  popup.titleText = &SharedPopups::AddText(content, "Title", {0, 690}, {700, 60}, 40);
  auto& note = SharedPopups::AddText(content, "SubStageMsg", {0, 630}, {760, 40}, 24);
  note.text(SharedPopups::Text("str_ready_hidden"));
  // The text is fixed here; Init only shows or hides the object.
  popup.subStageMsg = &note.gameObject();
  // Monsters: the first row is the template of the others; the row lays them out.
  engine::GameObject& monsters = SharedPopups::AddBox(content, "Monsters", {0, 480}, {820, 150});
  auto& monsterLayout = monsters.AddComponent<engine::ui::HorizontalLayoutGroup>();
  monsterLayout.spacing = 8;
  // Without forced expansion the rows keep their own width, and together with the centre alignment
  // a short list stands in the middle instead of being spread over the box.
  monsterLayout.childForceExpandWidth = false;
  monsterLayout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  popup.monCharObj = &ItemBattleCharacterMonster::Build(monsters, "MonsterChar").gameObject();
  popup.spTextMon = &SharedPopups::AddText(content, "SpTextMon", {0, 380}, {400, 40}, 28);
  // The army, one row per barracks, with the buy button.
  engine::GameObject& units = SharedPopups::AddBox(content, "Units", {-120, 230}, {560, 150});
  auto& unitLayout = units.AddComponent<engine::ui::HorizontalLayoutGroup>();
  unitLayout.spacing = 10;
  unitLayout.childForceExpandWidth = false;
  unitLayout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // The names count from 1 like the barracks: UnitChar1 is list index 0 and shows barracks 1.
  for (int i = 0; i < kUnitRows; ++i)
    popup.unitCharList.emplace_back(
        &ItemBattleCharacterUnit::Build(units, ("UnitChar" + std::to_string(i + 1)).c_str()));
  engine::ui::Text* price = nullptr;
  // AddButton hands back the button's label through the last argument; CalcCreatePrice writes the
  // total into it.
  popup.createUnitBtn = &SharedPopups::AddButton(content, "CreateUnitBtn", {300, 230}, {220, 110}, &price);
  popup.createUnitPriceText = price;
  // The hero slots.
  engine::GameObject& heroes = SharedPopups::AddBox(content, "Heroes", {0, 30}, {820, 160});
  auto& heroLayout = heroes.AddComponent<engine::ui::HorizontalLayoutGroup>();
  heroLayout.spacing = 12;
  heroLayout.childForceExpandWidth = false;
  heroLayout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // The index in heroCharList is the slot number that InitHero passes to the row and that comes
  // back in OnClickHero.
  for (int i = 0; i < kHeroRows; ++i)
    popup.heroCharList.emplace_back(
        &ItemBattleCharacterHero::Build(heroes, ("HeroChar" + std::to_string(i + 1)).c_str()));
  // Strength and its warning.
  popup.spTextPlayer = &SharedPopups::AddText(content, "SpTextPlayer", {0, -110}, {600, 40}, 28);
  auto& warning = SharedPopups::AddText(content, "SpWarning", {0, -160}, {700, 40}, 24);
  warning.text(SharedPopups::Text("str_battle_popup_warning"));
  popup.spWarningObj = &warning.gameObject();
  // Hidden until RefreshPlayerSp has two strengths to compare.
  warning.gameObject().SetActive(false);
  // The clear rewards.
  engine::GameObject& rewards = SharedPopups::AddBox(content, "Rewards", {0, -320}, {760, 170});
  auto& rewardLayout = rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
  rewardLayout.spacing = 16;
  rewardLayout.childForceExpandWidth = false;
  rewardLayout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  for (int i = 0; i < kRewardSlots; ++i) {
    engine::GameObject& slot = Kestovar::ItemReward::Build(rewards, "Reward" + std::to_string(i + 1));
    popup.rewardArr.emplace_back(slot.GetComponent<Kestovar::ItemReward>());
  }
  engine::ui::Text* label = nullptr;
  popup.startBtn = &SharedPopups::AddButton(content, "StartBtn", {0, -560}, {320, 110}, &label);
  // Registers the start button under BattleStart, the identifier the tutorial code uses for it.
  popup.startBtn->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::BattleStart;
  if (label) label->text(SharedPopups::Text("str_battle_popup_fight"));
}
