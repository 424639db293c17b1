#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/ScopedDisposable.h"
#include "engine/system/Vector3.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class ShopHeroGachaComponent;

// The hero-gacha shortcut popup, opened without an initialiser from the village page and from the
// quest shortcut: the gacha panels, refreshed at every show, the gem count, and a button that leads
// to the hero page.
class PopupPackageHero : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPackageHero;

  std::vector<engine::Ref<ShopHeroGachaComponent>> components;
  engine::Ref<engine::ui::Text> textCash;
  engine::Ref<engine::ui::Button> invenBtn;

  void Awake() override;
  void OnDestroy() override;
  void OnShowBefore() override;
  // Where a hero-draw quest points: every panel's draw buttons, panel by panel.
  std::vector<engine::Transform*> GetBtnPos() const;
  engine::Vector3 GetInvenBtnPos() const;
  // Hides the popup and turns the bottom pager, when there is one, to the hero page.
  void OnClickInven();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::rx::ScopedDisposable cashWatch_;
};
