/*
 * Shows the subjugation army with the look and the counting borrowed from HUDUnitInfoComponent.
 * Awake reads the cap and fills the texts, Show subscribes to the subjugation lists and the unit
 * levels, and Hide or OnDestroy ends that. The handlers lead to OnChangeUnit, which recounts from
 * the current data instead of adjusting the old figures.
 */
#include "screens/HUDUnitInfoSubjugation.h"

#include <string>
#include <vector>

#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UpgradeData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "screens/HUDUnitInfoComponent.h"

using Kestovar::PlayerContext;

namespace {

// Null when there is no mode or it has no subjugation data. Callers ask again on each use and do
// not store the pointer.
SubjugationData* Subjugation() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

void Write(const engine::Ref<engine::ui::Text>& ref, const std::string& value) {
  if (engine::ui::Text* text = ref.get()) text->text(value);
}

}  // namespace

void HUDUnitInfoSubjugation::Awake() {
  // The cap is the tuning of the moment the panel is made.
  subjugation_produce_unit_max_vlaue = PlayerContext::Define("subjugation_produce_unit_max_vlaue");
  // Must follow the cap: OnChangeUnit compares against it, and a cap still at 0 would show 5 units
  // as "5/0" in the red colour.
  if (SubjugationData* data = Subjugation()) OnChangeUnit(data->UnitList.Count());
}

void HUDUnitInfoSubjugation::OnDestroy() {
  disposables.Clear();
}

// Clears first, so a repeated Show does not double the callbacks.
void HUDUnitInfoSubjugation::Show() {
  disposables.Clear();
  SubjugationData* data = Subjugation();
  if (!data) return;
  engine::Ref<HUDUnitInfoSubjugation> self(this);
  disposables.Add(data->UnitList.CountChanged().Subscribe([self](const int& n) {
    if (self) self->OnChangeUnit(n);
  }));
  disposables.Add(
      data->HeroSlot.Replaced().Subscribe([self](const engine::rx::CollectionReplaceEvent<int>& e) {
        if (self) self->OnChangeHeroSlot(e.index, e.newValue);
      }));
  // Unit levels are followed through the stage's upgrade data, not the subjugation data. Without
  // it the panel still follows units and heroes.
  StageData* stage = PlayerContext::Stage();
  if (stage && stage->UpgradeData)
    disposables.Add(stage->UpgradeData->ObserveLevelChange.Subscribe([self](const int&) {
      if (self) self->OnChangeUnitLevel();
    }));
  initDone = true;
}

void HUDUnitInfoSubjugation::Hide() {
  disposables.Clear();
}

void HUDUnitInfoSubjugation::Refresh() {
  if (SubjugationData* data = Subjugation()) OnChangeUnit(data->UnitList.Count());
}

void HUDUnitInfoSubjugation::OnChangeUnit(int n) {
  SubjugationData* data = Subjugation();
  if (!data) return;
  HUDUnitInfoComponent::WriteCount(unitText.get(), n, subjugation_produce_unit_max_vlaue);
  // This list holds plain unit indexes, so it goes to Tally as it is, with no heroes to filter out
  // as in the village list.
  const std::vector<int> units(data->UnitList.begin(), data->UnitList.end());
  const std::vector<int> heroes(data->HeroSlot.begin(), data->HeroSlot.end());
  const HUDUnitInfoComponent::ArmyTally tally = HUDUnitInfoComponent::Tally(units, heroes);
  // Written as plain digits, where the village panel uses CalculateStatToString.
  Write(spText, std::to_string(tally.strength));
  Write(meleeText, std::to_string(tally.melee));
  Write(rangedText, std::to_string(tally.ranged));
  Write(tankerText, std::to_string(tally.tanker));
}

void HUDUnitInfoSubjugation::OnChangeUnitLevel() {
  if (initDone) Refresh();
}

// The arguments are not needed: Refresh reads the slots from the data, and there is no
// subscription per slot to move.
void HUDUnitInfoSubjugation::OnChangeHeroSlot(int, int) {
  if (initDone) Refresh();
}

HUDUnitInfoSubjugation& HUDUnitInfoSubjugation::Build(engine::GameObject& parent) {
  // Awake already writes to the texts, so it has to wait until the references below are set; Write
  // skips an empty reference.
  engine::ConstructionScope scope;
  engine::Ref<engine::ui::Text> sp, unit, melee, ranged, tanker;
  engine::Ref<engine::ui::Text>* texts[5] = {&sp, &unit, &melee, &ranged, &tanker};
  engine::GameObject& root = HUDUnitInfoComponent::BuildLook(parent, "HUDUnitInfoSubjugation", texts);
  auto& made = root.AddComponent<HUDUnitInfoSubjugation>();
  made.spText = sp;
  made.unitText = unit;
  made.meleeText = melee;
  made.rangedText = ranged;
  made.tankerText = tanker;
  return made;
}
