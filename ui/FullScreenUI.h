#pragma once
#include "engine/core/Ref.h"
#include "ui/HUDAniBase.h"

namespace engine::ui {
class RawImage;
}

namespace Kestovar {

class IUIFocusCamera;

// A panel over a still picture of the village camera. Its show animation waits until the camera
// has finished the focus move that the opener starts.
class FullScreenUI : public HUDAniBase {
 public:
  engine::Ref<engine::ui::RawImage> BGImg;
  bool focusOutNoWhenHide = false;

  void Awake() override;
  void OnEnable() override;
  void Show() override;
  void Hide() override;
  virtual void OnCameraMoveEnd();

 protected:
  IUIFocusCamera* Camera() const;

 private:
  bool showOnEnable_ = false;
};

}  // namespace Kestovar
