#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine
class ItemSubjugationBuff;

// The battle buffs collected in the current subjugation run: plain information with OK, or the
// confirmation before leaving the run, where only the exit button runs the leave action.
class PopupGetBuffInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupGetBuffInfo;

  engine::Ref<engine::Transform> root;
  engine::Ref<engine::GameObject> warningObj;
  engine::Ref<engine::ui::Button> exitBtn;
  engine::Ref<engine::ui::Button> okBtn;
  engine::Ref<engine::ui::Button> closeBtn;  // the frame's own close
  std::function<void()> onClickExit;
  std::vector<engine::Ref<ItemSubjugationBuff>> buffItemList;

  void Init();
  void SetExitButton(std::function<void()> onExit);
  void OnClickExit();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
