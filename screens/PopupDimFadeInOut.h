#pragma once
#include <functional>

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The screen fade around mode changes.
class PopupDimFadeInOut : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDimFadeInOut;

  // Stores showAfter, run once when the fade has finished showing; with autoHide the fade hides
  // itself right after.
  void Init(std::function<void()> showAfter, bool autoHide);
  void OnShowAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void RunShowAfter();
  std::function<void()> showAfter_;
  bool autoHide_ = false;
};
