#pragma once
#include "engine/core/Ref.h"
#include "screens/HUDSlide.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

// The container of the two side columns: it opens both under its anchors as it is created, and they
// come and go with it (the pager shows it on some pages only, battles hide it).
class HUDQuest : public Kestovar::UIBase, public Kestovar::HUDSlide {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUDQuest;
  static constexpr int NormalSortingOrder = 100;

  engine::Ref<engine::Transform> hudLeftTrans;
  engine::Ref<engine::Transform> hudRightTrans;

  HUDQuest();

  // The village calls it once the container is open; the columns bind themselves.
  virtual void Init() {}
  // The era display has no effect on the container (it shows nothing of its own).
  virtual void SetEraShow(bool value) { (void)value; }

  void CustomSortingOrder() override;
  void Awake() override;

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  engine::ui::Canvas* SlideCanvas() const override { return canvas(); }
};
