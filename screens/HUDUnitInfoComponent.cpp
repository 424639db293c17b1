/*
 * Keeps the village army panel in step with the stage data while it is shown. Show subscribes to
 * the unit list, the hero slots, the unit levels and the strength of each slotted hero; Hide and
 * OnDestroy drop those subscriptions. Every change ends in OnChangeUnit, which recounts the whole
 * army through Tally and rewrites the five texts, so no running totals can drift. Tally,
 * WriteCount and BuildLook are static because the subjugation panel uses them as well.
 */
#include "screens/HUDUnitInfoComponent.h"

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

namespace {

// Adds without wrapping: a sum that would pass the top stays at the top.
int64_t AddClamped(int64_t sum, int64_t add) {
  // The room left is compared before adding, since signed overflow is undefined in C++. With sum
  // at max - 5 and add 10, sum is above max - 10, so max is returned.
  if (add > 0 && sum > std::numeric_limits<int64_t>::max() - add) return std::numeric_limits<int64_t>::max();
  if (add < 0 && sum < std::numeric_limits<int64_t>::min() - add) return std::numeric_limits<int64_t>::min();
  return sum + add;
}

void Write(const engine::Ref<engine::ui::Text>& ref, const std::string& value) {
  if (engine::ui::Text* text = ref.get()) text->text(value);
}

}  // namespace

// Units are grouped by index first, so GetUnitSp runs once per distinct unit. Units {7, 7, 9} give
// the groups 7 x 2 and 9 x 1, and two strength lookups.
HUDUnitInfoComponent::ArmyTally HUDUnitInfoComponent::Tally(const std::vector<int>& units,
                                                            const std::vector<int>& heroSlots) {
  ArmyTally tally;
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  std::map<int, int> perUnit;
  for (int idx : units) {
    // A unit without a table row is left out of the three counts but still joins perUnit, so it
    // still counts towards strength.
    auto row = table ? table->GetData(idx) : nullptr;
    if (row) {
      switch (row->barracks_idx()) {
        case 1:
          ++tally.melee;
          break;
        case 2:
          ++tally.ranged;
          break;
        case 3:
          ++tally.tanker;
          break;
        // Other barracks lines add to none of the counts, so the three can sum to less than the
        // number of units.
        default:
          break;
      }
    }
    ++perUnit[idx];
  }
  // One unit's strength times the count, taken wide: the count alone can pass the 32-bit range.
  for (const auto& [idx, count] : perUnit)
    tally.strength =
        AddClamped(tally.strength, static_cast<int64_t>(ProjectUtility::GetUnitSp(idx, 1)) * count);
  for (int hero : heroSlots)
    if (hero != -1) tally.strength = AddClamped(tally.strength, ProjectUtility::GetHeroSp(hero, true));
  return tally;
}

// With a cap of 20, 19 gives "19/20" in the default colour and 20 gives "20/20" in the red one.
// Without a Config the text is still written and keeps its colour.
void HUDUnitInfoComponent::WriteCount(engine::ui::Text* text, int n, int cap) {
  if (!text) return;
  text->text(engine::Format("{0}/{1}", n, cap));
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    text->color(config->GetTextColor(n < cap ? "Default_UIBlack" : "MinusRed"));
}

void HUDUnitInfoComponent::Awake() {
  StageData* stage = PlayerContext::Stage();
  slotDispose.resize(stage ? static_cast<size_t>(stage->HeroSlot.Count()) : 0);
}

void HUDUnitInfoComponent::OnDestroy() {
  Hide();
}

// The slot must not be negative; FollowHero checks that. With 3 groups, slot 4 grows the vector to
// 5. The reference holds only until the next growth, so use it before asking for another slot.
engine::rx::CompositeDisposable& HUDUnitInfoComponent::SlotGroup(int slot) {
  // Slots opened after the panel was made get their group when first met.
  if (slot >= static_cast<int>(slotDispose.size())) slotDispose.resize(static_cast<size_t>(slot) + 1);
  return slotDispose[static_cast<size_t>(slot)];
}

void HUDUnitInfoComponent::FollowHero(int slot, int hero) {
  StageData* stage = PlayerContext::Stage();
  if (slot < 0 || !stage) return;
  engine::rx::CompositeDisposable& group = SlotGroup(slot);
  // Cleared before the hero is looked up, so a slot that is now empty, or whose hero has no
  // record, stops following its former hero.
  group.Clear();
  std::shared_ptr<HeroData> record = hero != -1 ? stage->GetHero(hero) : nullptr;
  if (!record) return;
  engine::Ref<HUDUnitInfoComponent> self(this);
  group.Add(record->IsSpChange.Changes().Subscribe([self](const int&) {
    if (self) self->OnChangeHeroSp();
  }));
}

// Clearing first lets Show run twice without doubling the callbacks. Without a stage it returns
// with nothing subscribed in this group.
void HUDUnitInfoComponent::Show() {
  // 1.
  disposables.Clear();
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  engine::Ref<HUDUnitInfoComponent> self(this);
  // 2.
  disposables.Add(stage->UnitList.CountChanged().Subscribe([self](const int& n) {
    if (self) self->OnChangeUnit(n);
  }));
  disposables.Add(
      stage->HeroSlot.Replaced().Subscribe([self](const engine::rx::CollectionReplaceEvent<int>& e) {
        if (self) self->OnChangeHeroSlot(e.index, e.newValue);
      }));
  if (stage->UpgradeData)
    disposables.Add(stage->UpgradeData->ObserveLevelChange.Subscribe([self](const int&) {
      if (self) self->OnChangeUnitLevel();
    }));
  // 3.
  for (int i = 0; i < stage->HeroSlot.Count(); ++i) FollowHero(i, stage->HeroSlot[i]);
  // 4.
  initDone = true;
  // The first fill is made directly, after initDone is set; until then the level, strength and
  // slot handlers skip their refresh.
  OnChangeUnit(stage->UnitList.Count());
}

// Stops the updates but leaves the object and its texts as they are. The slot groups are emptied,
// not removed, so the next Show fills them again.
void HUDUnitInfoComponent::Hide() {
  disposables.Clear();
  for (auto& group : slotDispose) group.Clear();
}

void HUDUnitInfoComponent::Refresh() {
  if (StageData* stage = PlayerContext::Stage()) OnChangeUnit(stage->UnitList.Count());
}

// n feeds just the count text; the other figures are read afresh from the stage.
void HUDUnitInfoComponent::OnChangeUnit(int n) {
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  WriteCount(unitText.get(), n, stage->MAX_UNIT);
  std::vector<int> units;
  units.reserve(static_cast<size_t>(stage->UnitList.Count()));
  // Heroes in the list are skipped because their strength comes from the hero slots. With 10
  // entries of which 2 are heroes, the count shows 10 and Tally gets 8 units.
  for (const auto& unit : stage->UnitList)
    if (unit && !unit->IsHero()) units.push_back(unit->idx);
  const std::vector<int> heroes(stage->HeroSlot.begin(), stage->HeroSlot.end());
  const ArmyTally tally = Tally(units, heroes);
  Write(spText, Kestovar::Utility::CalculateStatToString(engine::BigInteger(tally.strength)));
  Write(meleeText, std::to_string(tally.melee));
  Write(rangedText, std::to_string(tally.ranged));
  Write(tankerText, std::to_string(tally.tanker));
}

void HUDUnitInfoComponent::OnChangeUnitLevel() {
  if (initDone) Refresh();
}

void HUDUnitInfoComponent::OnChangeHeroSp() {
  if (initDone) Refresh();
}

// Refresh reads the slots itself; the arguments serve to move the strength subscription to the new
// hero.
void HUDUnitInfoComponent::OnChangeHeroSlot(int slot, int hero) {
  if (initDone) Refresh();
  FollowHero(slot, hero);
}

// Fills the caller's five references through texts, which must be in the order of kNames.
engine::GameObject& HUDUnitInfoComponent::BuildLook(engine::GameObject& parent, const char* name,
                                                    engine::Ref<engine::ui::Text>* texts[5]) {
  using Kestovar::SharedPopups;
  engine::GameObject& root = SharedPopups::AddBox(parent, name, {0, 0}, {620, 90});
  SharedPopups::AddImage(root, "Back", {0, 0}, {620, 90}, {0.1f, 0.11f, 0.15f, 0.85f});
  Kestovar::Config* config = Kestovar::Config::Instance();
  static constexpr const char* kNames[5] = {"SpText", "UnitText", "MeleeText", "RangedText", "TankerText"};
  static constexpr const char* kIcons[5] = {nullptr, "Dynamic_Icon_Barracks_Near", "Dynamic_Icon_Type_Near",
                                            "Dynamic_Icon_Type_Far", "Dynamic_Icon_Type_Defense"};
  static constexpr float kWidths[5] = {170, 140, 100, 100, 100};
  // x is the left edge of the current cell. The first has its icon at -282 and a text 130 wide
  // centred on -195; the next cell starts at -300 + 170 + 2 = -128.
  float x = -300;
  for (int i = 0; i < 5; ++i) {
    auto& icon = SharedPopups::AddImage(root, std::string(kNames[i]) + "Icon", {x + 18, 0}, {36, 36});
    if (config && kIcons[i]) icon.sprite(config->GetDynamicImg(kIcons[i]));
    // The strength cell has no icon name, so its image gets a tint instead of a sprite.
    if (!kIcons[i]) icon.color({1, 0.55f, 0.2f, 1});
    *texts[i] = &SharedPopups::AddText(root, kNames[i], {x + 40 + (kWidths[i] - 40) / 2, 0},
                                       {kWidths[i] - 40, 50}, 26);
    x += kWidths[i] + 2;
  }
  return root;
}

HUDUnitInfoComponent& HUDUnitInfoComponent::Build(engine::GameObject& parent) {
  // The references are in place before the component wakes, as a layout would have them.
  engine::ConstructionScope scope;
  HUDUnitInfoComponent* made = nullptr;
  engine::Ref<engine::ui::Text> sp, unit, melee, ranged, tanker;
  engine::Ref<engine::ui::Text>* texts[5] = {&sp, &unit, &melee, &ranged, &tanker};
  engine::GameObject& root = BuildLook(parent, "HUDUnitInfo", texts);
  made = &root.AddComponent<HUDUnitInfoComponent>();
  made->spText = sp;
  made->unitText = unit;
  made->meleeText = melee;
  made->rangedText = ranged;
  made->tankerText = tanker;
  return *made;
}
