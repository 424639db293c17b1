/*
 * Fills the screen shown ahead of a subjugation battle from the current run's record and the stage
 * tables. Init finds the island's next stage once and keeps it in key_ and stageData, from which
 * the road markers, monsters and rewards are drawn, while army and heroes come from the record. A
 * null stageData stands for a complete island. Monster strength has to be worked out before the
 * player's, because the warning compares the two. Start hides this popup and passes the stage on
 * to PopupSubjugationBuff. The widgets are built in code at the end, and Awake takes the first
 * rows as templates for the lists that grow.
 */
#include "battle_screens/PopupSubjugationInfo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle_screens/BattleRewards.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/ItemBattleCharacterUnit.h"
#include "battle_screens/ItemSubStage.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using State = ItemSubStage::State;

namespace {

// RegisterAssets builds this many hero rows and no more are cloned later, so heroes in slots past
// the seventh are not shown.
constexpr int kHeroRows = 7;
constexpr int kRewardSlots = 5;
// Values of the stage row's boss(). Any other value is drawn as a normal stage.
constexpr int kBoss = 1, kMiddleBoss = 2;

// The pointer is borrowed and may be null. Each method fetches it again instead of keeping it, and
// has its own fallback for null.
SubjugationData* Record() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

// Callers take null as "no such stage", whether the table or the row is absent.
std::shared_ptr<Kestovar::SubjugationStageData> StageRow(int order) {
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  return stages ? stages->GetData(order) : nullptr;
}

// Counts the whole table, whatever chapter its rows name. Init also uses it as the reading of a
// finished island.
int StageCount() {
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  return stages ? static_cast<int>(stages->DataList().size()) : 0;
}

// Without forced expansion the children stay together around the middle at the given spacing
// instead of spreading over the box.
void HorizontalLayout(engine::GameObject& box, float spacing) {
  auto& layout = box.AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout.spacing = spacing;
  layout.childForceExpandWidth = false;
  layout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
}

}  // namespace

// The template rows also become the first entries of their lists. InitUnit therefore fills the
// template itself and clones only for the kinds after it.
void PopupSubjugationInfo::Awake() {
  UIBase::Awake();
  if (engine::GameObject* first = monItemPrefab.get()) {
    monCharParent = first->transform().parent();
    if (auto* row = first->GetComponent<ItemBattleCharacterMonster>()) monCharList.emplace_back(row);
  }
  if (engine::GameObject* first = playerItemPrefab.get()) {
    playerCharParent = first->transform().parent();
    if (auto* row = first->GetComponent<ItemBattleCharacterUnit>()) unitCharList.emplace_back(row);
  }
  engine::Ref<PopupSubjugationInfo> self(this);
  if (startBtn)
    startBtn->onClick.AddListener([self] {
      if (self) self->CheckWarningPopup();
    });
  // The table holds a percentage, so 80 becomes 0.8. It is read once here, not on each Init.
  spWarningValue = static_cast<float>(PlayerContext::Define("battle_stage_warning_value")) / 100.0f;
}

// May run again on the same popup: rows are reused and each part is set anew. The stage lookup
// must stay first, and InitMonster must stay ahead of RefreshPlayerSp.
void PopupSubjugationInfo::Init(int chapterIdx) {
  disposables.Clear();
  // 1.
  chapter = chapterIdx;
  auto chapters = PlayerContext::Table<Kestovar::SubjugationChapter>();
  chapterTd = chapters ? chapters->GetData(chapterIdx) : nullptr;
  SubjugationData* record = Record();
  key_ = record ? record->GetNextStageIdx(chapterIdx) : -1;
  // key_ and stageData belong together. key_ counts as an order only while stageData is set, since
  // past the last stage it holds just the record's marker.
  stageData = StageRow(key_);
  // 2. Past the island's last stage there is nothing to start.
  if (titleText) titleText->text(chapterTd ? SharedPopups::Text(chapterTd->name()) : std::string());
  // This also gives back the button that OnClickStartBattle switched off.
  if (startBtn) startBtn->interactable(stageData != nullptr);
  const int total = StageCount();
  // A complete island reads full rather than the record's marker of "no next stage".
  const int shown = stageData ? key_ : total;
  if (progressText) progressText->SetValue(std::to_string(shown), std::to_string(total), false);
  // The number is the stage still to be fought: order 12 of 50 rows puts the bar at 0.24. An empty
  // table gives 0 instead of a division by zero.
  if (progressSlider)
    progressSlider->value(total > 0 ? static_cast<float>(shown) / static_cast<float>(total) : 0.0f);
  Active(subStageMsg, false);
  if (imgChapter && chapterTd)
    if (Kestovar::Config* config = Kestovar::Config::Instance()) {
      imgChapter->sprite(config->GetMapImg(chapterTd->island_img()));
      // The size follows the sprite, so the 160 by 120 given in the template does not last beyond
      // this call.
      imgChapter->SetNativeSize();
    }
  // 3.
  SetMarkers();
  // 4.
  InitMonster();
  InitUnit();
  InitHero();
  RefreshPlayerSp();
  InitReward();
}

// Lays out consecutive orders with the current stage at index 4. With key_ 10 the seven markers
// stand for orders 6 to 12. With key_ 2 they run from -2 to 4, so the first three are empty and
// the fourth, order 1, is clear.
void PopupSubjugationInfo::SetMarkers() {
  int currentChapter = -1;
  bool eraPlaced = false;
  for (int i = 0; i < static_cast<int>(itemSubStages.size()); ++i) {
    ItemSubStage* marker = itemSubStages[static_cast<size_t>(i)].get();
    if (!marker) continue;
    // A complete island has no stage around which to lay the road.
    const int order = stageData ? key_ - kCurrentMarker + i : 0;
    // Earlier stages need no row: a positive order before the next stage counts as cleared. On a
    // complete island order is 0, which leaves these markers empty.
    if (i < kCurrentMarker) {
      marker->Set(static_cast<int>(order > 0 ? State::Clear : State::Empty), -1);
      continue;
    }
    auto row = stageData ? StageRow(order) : nullptr;
    // Reached for orders beyond the end of the table, and for the remaining markers of a complete
    // island.
    if (!row) {
      marker->Set(static_cast<int>(State::Empty), -1);
      continue;
    }
    const int boss = row->boss();
    // Has to be handled before the later markers, which compare their chapter with the one stored
    // here.
    if (i == kCurrentMarker) {
      currentChapter = row->subjugation_chapter();
      const State s = boss == kMiddleBoss ? State::MiddleBoss : boss == kBoss ? State::Boss : State::Normal;
      marker->Set(static_cast<int>(s), -1);
      continue;
    }
    // Only the first later stage of another chapter gets the era marker. If the chapter changes
    // right after the current stage, index 5 shows the era and index 6 a plain upcoming stage,
    // even though its chapter differs too.
    if (row->subjugation_chapter() == currentChapter || eraPlaced) {
      const State s = boss == kMiddleBoss ? State::NextMiddleBoss
                      : boss == kBoss     ? State::NextBoss
                                          : State::NextNormal;
      marker->Set(static_cast<int>(s), -1);
      continue;
    }
    // The era marker takes the place of the stage's own, so a boss on that stage is not shown as
    // one.
    marker->Set(static_cast<int>(State::Era), row->subjugation_chapter());
    eraPlaced = true;
  }
}

// Runs without a stage as well, then with two empty lists. The rows are filled and their summed
// strength returned by the same call.
void PopupSubjugationInfo::InitMonster() {
  static const std::vector<int32_t> kNone;
  const int sum = Kestovar::StageEntryPower::ShowMonsters(
      stageData ? stageData->monster_idx() : kNone, stageData ? stageData->appear_value() : kNone,
      monItemPrefab.get(), monCharParent.get(), monCharList);
  // increase_value is in thousandths: 1500 gives 1.5, and a sum of 335 becomes 502.5, which rounds
  // to the even 502. Without a chapter row the strength is 0.
  const float factor = chapterTd ? static_cast<float>(chapterTd->increase_value()) / 1000.0f : 0.0f;
  monsterSp = engine::RoundHalfEvenToInt(factor * static_cast<float>(sum));
  if (spTextMon) spTextMon->text(std::to_string(monsterSp));
}

void PopupSubjugationInfo::InitUnit() {
  // The army by unit kind, kinds in the order they first appear.
  std::vector<std::pair<int, int>> kinds;  // id, count
  // UnitList has one entry per unit, so ids 3, 5, 3 become the pairs (3, 2) and (5, 1).
  if (SubjugationData* record = Record())
    for (int id : record->UnitList) {
      auto it = std::find_if(kinds.begin(), kinds.end(), [id](const auto& k) { return k.first == id; });
      if (it == kinds.end())
        kinds.emplace_back(id, 1);
      else
        ++it->second;
    }
  // By unit line, then the strongest unit of a line first.
  std::vector<std::pair<int, int>> power;  // id, power of one unit
  // Worked out once per kind, so that the sort does not ask for the same unit's power at each
  // comparison.
  for (const auto& [id, count] : kinds) power.emplace_back(id, ProjectUtility::GetUnitSp(id, 1));
  auto one = [&power](int id) {
    for (const auto& [pid, sp] : power)
      if (pid == id) return sp;
    return 0;
  };
  std::stable_sort(kinds.begin(), kinds.end(), [&one](const auto& a, const auto& b) {
    // The id without its last three digits is the unit line: 2003 and 2010 both give 2 and are
    // ordered by power, while 3001 comes after them. The stable sort leaves equal units in order
    // of first appearance.
    if (a.first / 1000 != b.first / 1000) return a.first / 1000 < b.first / 1000;
    return one(a.first) > one(b.first);
  });
  engine::GameObject* first = playerItemPrefab.get();
  while (first && unitCharList.size() < kinds.size()) {
    engine::Ref<engine::GameObject> clone = engine::Instantiate(*first, playerCharParent.get());
    auto* row = clone ? clone->GetComponent<ItemBattleCharacterUnit>() : nullptr;
    // Without this exit the loop would never end, because the list would not grow.
    if (!row) break;
    unitCharList.emplace_back(row);
  }
  // Surplus rows are hidden, not destroyed, so a later Init with more kinds can use them again.
  for (size_t i = 0; i < unitCharList.size(); ++i) {
    ItemBattleCharacterUnit* row = unitCharList[i].get();
    if (!row) continue;
    row->gameObject().SetActive(i < kinds.size());
    if (i < kinds.size()) row->InitUnit(kinds[i].first, kinds[i].second);
  }
}

// Row index and slot number are the same, so heroes appear in slot order. Without a record there
// are no slots and all rows are hidden.
void PopupSubjugationInfo::InitHero() {
  SubjugationData* record = Record();
  const int slots = record ? record->HeroSlot.Count() : 0;
  for (size_t i = 0; i < heroCharList.size(); ++i) {
    ItemBattleCharacterHero* row = heroCharList[i].get();
    if (!row) continue;
    const int slot = static_cast<int>(i);
    // Rows past the run's slots stay hidden: only recruiting buffs add slots behind the five.
    row->gameObject().SetActive(slot < slots);
    if (slot >= slots) continue;
    // The callback is empty: whatever the row reports through it changes nothing here.
    row->Init(
        slot, record->HeroSlot[slot], false, false, [](int) {}, true);
  }
}

// Depends on monsterSp and must be called after InitMonster. The warning is set either way, so it
// also goes off again when the run is strong enough.
void PopupSubjugationInfo::RefreshPlayerSp() {
  playerSp = ProjectUtility::GetTotalSPSubjugation();
  SubjugationData* record = Record();
  heroSp = record ? Kestovar::StageEntryPower::HeroShare(record->HeroSlot) : 0;
  if (spTextPlayer) spTextPlayer->text(Kestovar::StageEntryPower::Text(playerSp, heroSp));
  Active(spWarningObj, Kestovar::StageEntryPower::FallsShort(playerSp, monsterSp, spWarningValue));
}

void PopupSubjugationInfo::InitReward() {
  // On a complete island this passes null, which Of has to accept.
  const std::vector<Kestovar::RewardTriple> rewards = Kestovar::BattleRewards::Of(stageData.get());
  Kestovar::BattleRewards::Show(rewards, rewardArr);
}

void PopupSubjugationInfo::CheckWarningPopup() {
  OnClickStartBattle();
}

void PopupSubjugationInfo::OnClickStartBattle() {
  GameRoot* root = GameRoot::Instance();
  // A complete island has no stage to prepare.
  if (!root || !stageData) return;
  // Keeps a second press from opening the buff choice twice. The next Init decides anew whether
  // the button works.
  if (startBtn) startBtn->interactable(false);
  const bool ad = stageData->ad_choice() == 1;
  // Copied into locals so that the opening callback carries plain values and does not reach back
  // into this popup, which is hidden by then.
  const int island = chapter;
  const int order = stageData->order();
  Hide();
  root->UISystem().OpenUI<PopupSubjugationBuff>(
      [ad, island, order](PopupSubjugationBuff& buff) { buff.Init(ad, island, order, 1); });
}

void PopupSubjugationInfo::Hide() {
  disposables.Clear();
  UIBase::Hide();
}

// The builder sets the popup's Refs directly. Awake and the fill methods test these before use, so
// a part left out here is skipped there.
void PopupSubjugationInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupSubjugationInfo",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupSubjugationInfo>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1560};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.titleText = &SharedPopups::AddText(content, "Title", {0, 720}, {700, 60}, 40);
        popup.imgChapter = &SharedPopups::AddImage(content, "IslandImg", {-330, 600}, {160, 120});
        // The island's progress and its road of stage markers.
        auto& progress = SharedPopups::AddText(content, "Progress", {120, 640}, {300, 36}, 26);
        popup.progressText = &progress.gameObject().AddComponent<ProgressText>();
        popup.progressSlider =
            &SharedPopups::AddGauge(content, "ProgressSlider", {120, 600}, {500, 20}, {0.9f, 0.7f, 0.2f, 1});
        engine::GameObject& road = SharedPopups::AddBox(content, "Road", {0, 500}, {820, 110});
        HorizontalLayout(road, 12);
        // Creation order is road order: SetMarkers takes index kCurrentMarker as the stage to
        // fight.
        for (int i = 0; i < kMarkers; ++i)
          popup.itemSubStages.emplace_back(
              &ItemSubStage::Build(road, ("SubStage" + std::to_string(i + 1)).c_str()));
        auto& note = SharedPopups::AddText(content, "SubStageMsg", {0, 430}, {760, 36}, 24);
        popup.subStageMsg = &note.gameObject();
        note.gameObject().SetActive(false);
        // Monsters: the first row is the template of the others.
        engine::GameObject& monsters = SharedPopups::AddBox(content, "Monsters", {0, 320}, {820, 150});
        HorizontalLayout(monsters, 8);
        popup.monItemPrefab = &ItemBattleCharacterMonster::Build(monsters, "MonsterChar").gameObject();
        popup.spTextMon = &SharedPopups::AddText(content, "SpTextMon", {0, 220}, {400, 40}, 28);
        // The subjugation army, one row per unit kind.
        engine::GameObject& units = SharedPopups::AddBox(content, "Units", {0, 90}, {820, 150});
        HorizontalLayout(units, 8);
        popup.playerItemPrefab = &ItemBattleCharacterUnit::Build(units, "UnitChar").gameObject();
        // The run's heroes.
        engine::GameObject& heroes = SharedPopups::AddBox(content, "Heroes", {0, -90}, {840, 160});
        HorizontalLayout(heroes, 6);
        // Hero rows are all built up front, unlike monsters and units, which start from a single
        // row.
        for (int i = 0; i < kHeroRows; ++i)
          popup.heroCharList.emplace_back(
              &ItemBattleCharacterHero::Build(heroes, ("HeroChar" + std::to_string(i + 1)).c_str()));
        // Strength and its warning.
        popup.spTextPlayer = &SharedPopups::AddText(content, "SpTextPlayer", {0, -220}, {600, 40}, 28);
        auto& warning = SharedPopups::AddText(content, "SpWarning", {0, -270}, {700, 40}, 24);
        // The wording is set once at building. RefreshPlayerSp only switches the object on or off.
        warning.text(SharedPopups::Text("str_battle_sp_warning"));
        popup.spWarningObj = &warning.gameObject();
        warning.gameObject().SetActive(false);
        // The clear rewards.
        engine::GameObject& rewards = SharedPopups::AddBox(content, "Rewards", {0, -420}, {800, 170});
        HorizontalLayout(rewards, 16);
        for (int i = 0; i < kRewardSlots; ++i) {
          engine::GameObject& slot = Kestovar::ItemReward::Build(rewards, "Reward" + std::to_string(i + 1));
          popup.rewardArr.emplace_back(slot.GetComponent<Kestovar::ItemReward>());
        }
        engine::ui::Text* label = nullptr;
        popup.startBtn = &SharedPopups::AddButton(content, "StartBtn", {0, -640}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_battle_popup_fight"));
        // The subjugation tutorial points at the way into the buff choice.
        popup.startBtn->gameObject().AddComponent<TutorialRegister>().AddData(
            TutorialIdent::Subjugation_FightBtn);
      },
      true);
}
