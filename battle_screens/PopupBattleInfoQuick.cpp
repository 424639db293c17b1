/*
 * Previews a battle for an opener that starts it itself: Init keeps the opener's action, the base
 * class fills the rows, and the start button hides the popup and then runs the action. Both Init
 * overloads end in the one-argument one, which shows the unit panel first; Hide takes the panel
 * down again. A purchase also ends in Init, so counts and prices follow the changed army.
 */
#include "battle_screens/PopupBattleInfoQuick.h"

#include <algorithm>
#include <string>

#include "battle_screens/ArmyRefill.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BattleStage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/HUDUnitInfoComponent.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupBattleInfoQuick::Awake() {
  emptyArmyToast_ = false;
  idleHeroNeedsGacha_ = false;
  PopupBattleInfo::Awake();
}

void PopupBattleInfoQuick::Init(std::shared_ptr<Kestovar::BattleStageData> stage,
                                std::function<void()> nextBattle) {
  onNextBattle = std::move(nextBattle);
  Init(std::move(stage));
}

void PopupBattleInfoQuick::Init(std::shared_ptr<Kestovar::BattleStageData> stage) {
  if (HUDUnitInfoComponent* panel = unitInfo.get()) panel->Show();
  PopupBattleInfo::Init(std::move(stage));
}

void PopupBattleInfoQuick::Hide() {
  // The panel follows the army only while the popup shows.
  if (HUDUnitInfoComponent* panel = unitInfo.get()) panel->Hide();
  PopupBattleInfo::Hide();
}

void PopupBattleInfoQuick::OnClickStartBattle() {
  Hide();
  // A copy: the action may open this popup again with another one.
  if (auto next = onNextBattle) next();
}

void PopupBattleInfoQuick::OnClickCreateBtn() {
  std::vector<Kestovar::ArmyRefill::Entry> entries(unitTdList.size());
  for (size_t i = 0; i < unitTdList.size() && i < unitPrice.size(); ++i)
    entries[i] = {unitTdList[i], unitPrice[i]};
  Kestovar::ArmyRefill::BuyAll(entries, false);
  // The same stage is filled again to show the army after the purchase. The argument is a copy of
  // the pointer, so the row stays alive while the popup is refilled.
  Init(stageData);
}

int PopupBattleInfoQuick::GetSubStageIndex(const Kestovar::BattleStageData& stage) {
  // The first row speaks for the whole cached list, since a rebuild takes rows of one chapter
  // group. An empty list is built again on the next call.
  if (subStageList.empty() || !subStageList.front() ||
      subStageList.front()->chapter_group() != stage.chapter_group()) {
    subStageList.clear();
    if (auto table = Kestovar::PlayerContext::Table<Kestovar::BattleStage>())
      for (const auto& row : table->DataList())
        if (row && row->chapter_group() == stage.chapter_group() && row->stage_sub() > 0)
          subStageList.push_back(row);
    std::stable_sort(subStageList.begin(), subStageList.end(), [](const auto& a, const auto& b) {
      if (a->stage_num() != b->stage_num()) return a->stage_num() < b->stage_num();
      return a->stage_sub() < b->stage_sub();
    });
  }
  // With sorted rows (3,1), (3,2) and (7,1), stage (7,1) sits at index 2 and gets number 3.
  for (size_t i = 0; i < subStageList.size(); ++i)
    if (subStageList[i]->stage_num() == stage.stage_num() &&
        subStageList[i]->stage_sub() == stage.stage_sub())
      return static_cast<int>(i) + 1;
  return 0;
}

void PopupBattleInfoQuick::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleInfoQuick",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupBattleInfoQuick>();
        BuildWidgets(root, popup, false);
        // The unit panel above the army rows.
        engine::GameObject& content =
            popup.titleText ? popup.titleText->transform().parent()->gameObject() : root;
        popup.unitInfo = &HUDUnitInfoComponent::Build(content);
        popup.unitInfo->transform().localPosition({0, 330, 0});
      },
      true);
}
