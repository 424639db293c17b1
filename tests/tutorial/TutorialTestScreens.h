#pragma once
// Fixture screens and widgets, and fixture templates of the screens the tutorial asks things of.
#include <vector>

#include "engine/core/Component.h"
#include "ui/IScreenAction.h"
#include "ui/UIBase.h"
#include "ui/UIPathAttribute.h"

namespace engine {
class AssetCatalog;
}

namespace tuttest {

// A HUD part of the group All that remembers whether it is slid in.
class TestHudPart : public Kestovar::UIBase, public Kestovar::IScreenAction {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/TutorialHudPart"};
  const std::vector<Kestovar::UIBase::HUDType>& HudType() const override { return groups; }
  bool IsScreenAction() const override { return slideState; }
  void ScreenAction(bool value) override { slideState = value; }
  bool IsScreenTopOn() const override { return false; }
  void ScreenTopOn(bool) override {}

  std::vector<Kestovar::UIBase::HUDType> groups{Kestovar::UIBase::HUDType::All};
  bool slideState = true;
};

class TestWidget : public engine::Component {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/InGame/TutorialWidget", false, true};
};

// The bottom pager with its four tab buttons and the hero page, whose owned group clones a plain
// card; the hero picker; the barracks-upgrade panel with its quest widget.
void RegisterTestScreens(engine::AssetCatalog& catalog);

}  // namespace tuttest
