#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The banner a battle starts with. It shows, stays and hides on scaled time by its own animation;
// its hide runs the opener's close action, which the battle waits for. Its rows of text and the
// victory rewards come with the battle screens.
class PopupToastBattle : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupToastBattle;
  static constexpr float kShowLength = 0.3f;
  static constexpr float kStayLength = 1.0f;
  static constexpr float kHideLength = 0.3f;

  int type = 0;
  int subIndex = -1;
  bool fireStage = false;
  bool subBoss = false;
  bool start = false;

  void Set(int _type, int _subIndex, bool _fireStage, bool _subBoss, bool _start);
  void OnHideBefore() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
