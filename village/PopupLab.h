#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class ScrollView;
}  // namespace ui
}  // namespace engine
class ItemLab;
class ItemLabRowLine;
class SwitchButton;

// The laboratory: one page per barracks (1 melee, 2 ranged, 3 tanker), a grid whose rows are the
// eras and whose three columns are the barracks' unit lines. Each node researches one unit with
// gold once the era has come and the unit above it in its column is researched.
class PopupLab : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupLab;
  // Rows of the shipped page: one per era of the laboratory.
  static constexpr int kRowCount = 8;

  // Top to bottom; row i stands for era i + 1.
  std::vector<engine::Ref<ItemLabRowLine>> rowList;
  std::vector<engine::Ref<engine::ui::Button>> pageBtnList;
  std::vector<engine::Ref<engine::GameObject>> pageBtnReddot;
  std::vector<engine::Ref<SwitchButton>> pageBtnToggle;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  engine::Ref<engine::ui::RectTransform> contentPanel;
  // The nodes of the columns 1, 2 and 3, top to bottom.
  std::vector<engine::Ref<ItemLab>> nodeFirstList;
  std::vector<engine::Ref<ItemLab>> nodeSecondList;
  std::vector<engine::Ref<ItemLab>> nodeThirdList;
  engine::rx::CompositeDisposable disposables;
  int pageIndex = 1;

  // Fills and shows the popup at page p (1 to 3).
  void Init(int p);
  void OnClickPageBtn(int p);
  // Scrolls the content so that the unit's node comes into view.
  void FocusTarget(int unit);
  // The transform of the unit's node on the shown page; none without one.
  engine::Transform* GetUnitNodePos(int unit) const;
  // Closes the information of every node but the one that just opened its own.
  void OpenedItemInfo();
  void SetNodeList();
  void InitNodeData();
  void InitNodeLine(const std::vector<engine::Ref<ItemLab>>& nodes, std::vector<int> units);
  void SetToggleReddot(int page);
  void InitEraData();
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
