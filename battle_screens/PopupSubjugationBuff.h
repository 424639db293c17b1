#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The buff choice before each battle of a subjugation run. For now it only takes the stage it is
// opened for, and its close lets the opener go on to the battle; the buffs and the skip come later.
class PopupSubjugationBuff : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupSubjugationBuff;

  bool adComp = false;
  int stageChapter = 0;
  int stageIdx = 0;
  bool openAtStart = false;

  // stageNum is the island, stageSub the stage order; openStart 1 or 0 sets openAtStart, -1 keeps it.
  void Init(bool ad, int stageNum, int stageSub, int openStart);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
