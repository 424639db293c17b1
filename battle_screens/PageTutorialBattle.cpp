#include "battle_screens/PageTutorialBattle.h"

#include <memory>

#include "battle/InGameTutorial.h"
#include "battle/InGameTutorialBattle.h"
#include "core/KvLog.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BattleStage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PageTutorialBattle::Init(int _stage, int _sub, InGameTutorialBattle* _controller) {
  stage = _stage;
  sub = _sub;
  controller = _controller;
  auto stages = Kestovar::PlayerContext::Table<Kestovar::BattleStage>();
  auto row = stages ? stages->GetData({_stage, _sub}) : nullptr;
  if (!row || !_controller) {
    KvLog::LogError(engine::Format("PageTutorialBattle: no stage ({0}, {1}) or no battle", _stage, _sub));
    return;
  }
  InGameBattle::UnitInfoList monsters;
  const auto& ids = row->monster_idx();
  const auto& counts = row->appear_value();
  for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
    if (ids[i] != -1 && counts[i] > 0)
      monsters.push_back(
          std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{ids[i], counts[i], 0, 0}));
  _controller->UserUnitCnt(_stage != InGameTutorial::TutorialStageNum2);
  _controller->Init(monsters, row->stage_sub() != -1, false);
}

void PageTutorialBattle::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageTutorialBattle",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageTutorialBattle>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page, false);
      },
      true);
}
