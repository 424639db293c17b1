#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The fever popup: the fever coins owned, the running fever's time, and the start button.
class PopupFever : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupFever;

  engine::Ref<engine::ui::Button> startBtn;
  engine::Ref<engine::GameObject> remindTimeRoot;
  engine::Ref<engine::ui::Text> textRemindTime;
  engine::Ref<engine::ui::Text> textCoin;

  void CheckBtnEnable();
  void OnClickFever();
  void OnShowBefore() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
