#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// A facility's efficiency label; its warning button explains the class synergy in a toast.
class InGameStoreMoneyStatic : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameStoreMoneyStatic;
  static constexpr Kestovar::FloatingDepthAttribute floatingDepth =
      Kestovar::UIPathTable::InGameStoreMoneyStaticDepth;

  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Button> SynergyWarringBtn;
  engine::Ref<engine::GameObject> RedObj;
  engine::Ref<engine::ui::Image> GreenProgress;

  void UpdateValue(const std::string& value);
  void SetSynerge() {}
  // After 0.3 s the green gauge gives way to the red mark.
  engine::Routine WaitOneFrame();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
