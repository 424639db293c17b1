#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "ui/IUIFocusCamera.h"

// The village camera controller: touch handling, taps on world objects, focus moves, following and
// the bounds step. This first form only answers the focus-camera questions the full-screen panels ask.
class PanAndZoom : public engine::Component, public Kestovar::IUIFocusCamera {
 public:
  void OnFoucusEnd(std::function<void()> callback) override;
  std::shared_ptr<engine::Texture2D> TakeScreenShot(bool value) override;
  void FocusOut() override;

 private:
  std::function<void()> focusEnd_;
};
