#pragma once
#include <functional>
#include <memory>

namespace engine {
class Texture2D;
}

namespace Kestovar {

// What a full-screen panel needs of the village camera: to hear when its focus move ends, a still
// picture of what it shows, and the zoom back out.
class IUIFocusCamera {
 public:
  virtual ~IUIFocusCamera() = default;
  // Replaces any earlier focus-end callback.
  virtual void OnFoucusEnd(std::function<void()> callback) = 0;
  virtual std::shared_ptr<engine::Texture2D> TakeScreenShot(bool value) = 0;
  virtual void FocusOut() = 0;
};

}  // namespace Kestovar
