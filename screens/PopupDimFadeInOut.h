#pragma once
#include <functional>

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The screen fade around mode and battle changes: a dim that animates in, runs an action once it is
// fully shown, and then goes at once or stays until its owner hides it. It holds its opener's close
// action until it has fully gone.
class PopupDimFadeInOut : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDimFadeInOut;

  // Runs once when the show has finished.
  std::function<void()> onShowAfter;
  // Runs when the hide has finished; taken over from the close action the opener gave.
  std::function<void()> uiHide;
  // Hide as soon as shown.
  bool autoHide = true;

  // Called from the opener's load callback: keeps showAfter, takes the close action over from the
  // base (so that it waits for the end of the hide) and keeps auto.
  void Init(std::function<void()> showAfter, bool autoHide);
  void OnShowAfter() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void RunShowAfter();
};
