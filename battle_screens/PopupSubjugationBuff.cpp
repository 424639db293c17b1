#include "battle_screens/PopupSubjugationBuff.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupSubjugationBuff::Init(bool ad, int stageNum, int stageSub, int openStart) {
  adComp = ad;
  stageChapter = stageNum;
  stageIdx = stageSub;
  if (openStart == 1) openAtStart = true;
  if (openStart == 0) openAtStart = false;
}

void PopupSubjugationBuff::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupSubjugationBuff",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupSubjugationBuff>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
