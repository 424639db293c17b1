#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The daily-quest popup. Its quests and countdown come with the quest screens; here is the popup the
// side column opens.
class PopupQuestDaily : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupQuestDaily;

  int initCount = 0;

  virtual void Init() { ++initCount; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
