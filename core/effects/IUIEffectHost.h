#pragma once

namespace engine {
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Kestovar {

class ILocalizeRefresh;

// The screen manager as the effects see it: the parents of the UI and the world-space effects, and
// the list of components that re-read their texts after a language change (the speech bubbles).
class IUIEffectHost {
 public:
  virtual ~IUIEffectHost() = default;
  // Null while the start-up has not bound the roots yet.
  virtual engine::Transform* UIRootT() const = 0;
  virtual engine::ui::Canvas* WorldCanvas() const = 0;
  virtual void AddLocalizeRefresh(ILocalizeRefresh* refresher) = 0;
  virtual void RemoveLocalizeRefresh(ILocalizeRefresh* refresher) = 0;
};

}  // namespace Kestovar
