#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Image;
}
}  // namespace engine

// The first-play intro. Its story pages come with the main screens; here is the page that start-up
// opens and whose close leads into the tutorial.
class PageIntroFirst : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageIntroFirst;

  // Runs when the page hides, before its own hide.
  std::function<void()> onCloseEvent;
  // The game's emblem picture above the title.
  engine::Ref<engine::ui::Image> emblem;

  void OnHideBefore() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
