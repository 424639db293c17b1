#pragma once
#include "engine/routine/RoutineHandle.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The banner a battle starts with. It shows, stays and hides on scaled time; its hide runs the
// opener's close action, which the battle waits for. The hide is its own call, not a step of the
// animation, so that a banner opened again while it hides shows again and closes again. Its rows of
// text and the victory rewards come with the battle screens.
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

  // Stores what the banner shows and starts its stay; it hides after the show and the stay.
  void Set(int _type, int _subIndex, bool _fireStage, bool _subBoss, bool _start);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::RoutineHandle stay_;
};
