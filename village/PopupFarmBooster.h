#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The farm booster: how long the booster still runs against its longest time, and a button that
// extends it by one activation for a rewarded advertisement (free while the tutorial offers it).
class PopupFarmBooster : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupFarmBooster;

  // Set by the tutorial while the booster is offered for free.
  static bool TutorialBooster;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::GameObject> moneyIconObj;
  // The profit and the speed lines.
  std::array<engine::Ref<engine::ui::Text>, 2> effectText;
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::Slider> timeSlider;
  engine::Ref<engine::ui::Button> adsBtn;
  engine::Ref<engine::ui::Text> adsBtnText;
  engine::Ref<engine::GameObject> adsfreeTimeObj;
  engine::Ref<engine::GameObject> adsFreeBtnObj;
  engine::rx::CompositeDisposable disposables;
  // Seconds one activation adds.
  int addTime = 0;

  void Init();
  void OnChangeRemainTime(int x);
  void OnClickAddBtn();
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  // An advertisement asked for by the button has not answered yet.
  bool adPending_ = false;
};
