#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Text;
}
}  // namespace engine

// The banner a battle starts with: it names the kind of stage, runs its three phases on the battle's
// time and, when asked, zooms the village camera in on the field; its hide runs the opener's close
// action, which the battle waits for. A new Set restarts it at the description, also while it runs or
// hides.
class PopupToastBattle : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupToastBattle;
  enum class State { Desc = 0, Ready = 1, Start = 2 };
  // The look of the show and of the hide; the phases themselves are counted below.
  static constexpr float kShowLength = 0.3f;
  static constexpr float kHideLength = 0.3f;

  engine::Ref<engine::ui::Text> descText;
  float InitCamZoomSize = 30;
  float descWaitTime = 1;
  float descCamZoomSize = 25;
  float readyWaitTime = 1;
  float startWaitTime = 1;
  float endCamZoomSize = 17;
  float endCamZoomTime = 15;
  float deltaTime = 0;
  float waitTime = 0;
  bool start = false;
  State state = State::Desc;
  bool cameraMoving = false;

  // countDownTime is not read: the phases have their own lengths.
  void Set(int countDownTime, int sub, bool isFireStage, bool isSubBoss, bool cameraMove);
  void SetDescText(int sub, bool isFireStage, bool isSubBoss);
  void NextState();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Update() override;
};
