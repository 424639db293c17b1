#pragma once
// A small set of screens and widgets with their templates, for the screen framework's tests.
#include <memory>
#include <string>
#include <vector>

#include "core/IUIGameContext.h"
#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"
#include "ui/FloatingDepthAttribute.h"
#include "ui/FullScreenUI.h"
#include "ui/HUDAniBase.h"
#include "ui/IScreenAction.h"
#include "ui/IUIFocusCamera.h"
#include "ui/UIBase.h"
#include "ui/UIEventPathAttribute.h"
#include "ui/UIPathAttribute.h"

namespace engine {
class AssetCatalog;
}

namespace uitest {

// Every recorded call, in order ("PopupA.OnShowAfter", "Bar.ScreenAction(1)" ...).
std::vector<std::string>& Log();

// Records the protocol's virtual calls of a screen.
class RecordingPopup : public Kestovar::UIBase {
 public:
  void OnShowBefore() override;
  void OnShowAfter() override;
  void OnHideBefore() override;
  void OnHideAfter() override;
  void CustomSortingOrder() override;
};

class PopupA : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/PopupA"};
};
class PopupB : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/PopupB"};
};
class PopupC : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/PopupC"};
};
// A popup without an animator.
class PlainPopup : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/PlainPopup"};
};
// A popup that neither the back key nor the close-all closes.
class StickyPopup : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/StickyPopup"};
};
// A popup with a child canvas (+5), a particle system (+3) and a batch of particles.
class ParticlePopup : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/ParticlePopup"};
};

// A HUD part that lists its groups and records what the manager asks of it.
class HudPart : public Kestovar::UIBase, public Kestovar::IScreenAction {
 public:
  std::vector<Kestovar::UIBase::HUDType> groups;
  bool slideState = true;
  bool topState = false;
  const std::vector<Kestovar::UIBase::HUDType>& HudType() const override { return groups; }
  bool IsScreenAction() const override { return slideState; }
  void ScreenAction(bool value) override;
  bool IsScreenTopOn() const override { return topState; }
  void ScreenTopOn(bool value) override;
};
// On the HUD root; lists All and OnlyBottom.
class HudBar : public HudPart {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/HudBar", true};
};
// On the main root; lists OnlyTop.
class HudTopBar : public HudPart {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/HudTopBar"};
};
class TopScreen : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/TopScreen"};
};
// On the world canvas.
class WorldScreen : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/WorldScreen", false, true};
};
class EventScreen : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIEventPathAttribute uiEventPath{"Test/Event/Stage{0}"};
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/EventScreen"};
};
// No address at all.
class NoPathScreen : public Kestovar::UIBase {};
// Its template lacks the component.
class NoComponentScreen : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/NoComponent"};
};
// Its address has no template.
class MissingTemplateScreen : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/Missing"};
};
// Slides OnlyBottom out and turns OnlyTop's top state on while shown.
class HudPanel : public Kestovar::HUDAniBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/HudPanel"};
};
class FullPanel : public Kestovar::FullScreenUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/FullPanel"};
};

// World-space widgets.
class Widget : public engine::Component {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/InGame/Widget"};
};
class ToastWidget : public engine::Component {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/InGame/Toast"};
  static constexpr Kestovar::FloatingDepthAttribute floatingDepth{1};
};
class StaticWidget : public engine::Component {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/InGame/Static"};
  static constexpr Kestovar::FloatingDepthAttribute floatingDepth{0};
};

// A village camera that reports its focus end when the test says so.
class FakeCamera : public Kestovar::IUIFocusCamera {
 public:
  std::function<void()> focusEnd;
  int screenshots = 0;
  int focusOuts = 0;
  void OnFoucusEnd(std::function<void()> callback) override { focusEnd = std::move(callback); }
  std::shared_ptr<engine::Texture2D> TakeScreenShot(bool) override {
    ++screenshots;
    return std::make_shared<engine::Texture2D>(4, 4);
  }
  void FocusOut() override { ++focusOuts; }
};

class FakeContext : public Kestovar::IUIGameContext {
 public:
  std::string runningTutorial;
  FakeCamera* camera = nullptr;
  bool IsTutorialActive(std::string_view key) const override {
    return key.empty() ? !runningTutorial.empty() : runningTutorial == key;
  }
  Kestovar::IUIFocusCamera* FocusCamera() const override { return camera; }
};

void RegisterTemplates(engine::AssetCatalog& catalog);

}  // namespace uitest
