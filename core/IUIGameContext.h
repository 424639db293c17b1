#pragma once
#include <string_view>

namespace Kestovar {

class IUIFocusCamera;

// What the screen framework asks of the rest of the game (the root object answers it): whether a
// tutorial runs, and the village camera of the running game mode.
class IUIGameContext {
 public:
  virtual ~IUIGameContext() = default;
  // With an empty key: whether any tutorial runs; else whether the running one has that key.
  virtual bool IsTutorialActive(std::string_view key) const = 0;
  // Null when no game mode runs or it has no camera.
  virtual IUIFocusCamera* FocusCamera() const = 0;
};

}  // namespace Kestovar
