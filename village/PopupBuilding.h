#pragma once
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/FullScreenUI.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The layout of a facility's build panel: its picture, texts, build cost and condition. It has no
// behaviour of its own; the facilities that would fill it are not in the game.
class PopupBottomSlot : public Kestovar::FullScreenUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBottomSlot;

  engine::Ref<engine::ui::Image> slotImg;
  engine::Ref<engine::ui::Text> textFacilityTitle;
  engine::Ref<engine::ui::Text> textFacilityDesc;
  engine::Ref<engine::ui::Button> buildBtn;
  engine::Ref<engine::ui::Button> lockBtn;
  engine::Ref<engine::ui::Text> textLock;
  engine::Ref<engine::ui::Text> textBuildCost;
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Button> gotoFacility;
  engine::Ref<engine::ui::Text> textConditionLv;
  engine::Ref<engine::ui::Slider> sliderCondition;
  engine::Ref<engine::GameObject> redDot;
  int FacilityIdx = 0;
  int FacilityFloor = 0;
  engine::BigInteger BuildCost{0};
  int requireFacilityIdx = 0;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};

// The layout of a facility's build popup; no behaviour of its own.
class PopupBuilding : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBuilding;

  engine::Ref<engine::ui::Text> textBuildCost;
  engine::Ref<engine::ui::Text> textConditionLv;
  engine::Ref<engine::ui::Slider> sliderCondition;
  engine::Ref<engine::ui::Button> gotoFacility;
  engine::Ref<engine::ui::Button> buildBtn;
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Text> textLock;
  engine::Ref<engine::GameObject> redDot;
  int FacilityIdx = 0;
  int FacilityFloor = 0;
  engine::BigInteger BuildCost{0};
  int requireFacilityIdx = 0;
  engine::Ref<engine::GameObject> facilityInfo;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
