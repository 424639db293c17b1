#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/IUIFocusCamera.h"

namespace engine {
class Camera;
}

// The village camera controller: touch handling, taps on world objects, focus moves, following and
// the bounds step. This first form only answers the focus-camera questions the full-screen panels ask.
class PanAndZoom : public engine::Component, public Kestovar::IUIFocusCamera {
 public:
  // The engine camera this controller drives.
  engine::Ref<engine::Camera> cam;
  // The lower y bound of the view, in world units; the game mode moves it (SetCameraBoundMinY).
  float boundMinY = -150;

  void OnFoucusEnd(std::function<void()> callback) override;
  std::shared_ptr<engine::Texture2D> TakeScreenShot(bool value) override;
  void FocusOut() override;

 private:
  std::function<void()> focusEnd_;
};
