#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A surface the graphics below it draw on. A root canvas (or a nested one with override
// sorting) is a drawing group with its own sorting layer and order; a nested canvas without
// override draws with its parent's group and reports its parent's sorting.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  RenderMode renderMode() const;
  void renderMode(RenderMode mode) { renderMode_ = mode; }
  // Null once the camera is destroyed.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void worldCamera(Camera* camera);
  const std::string& sortingLayerName() const;
  void sortingLayerName(std::string name);   // unknown names read as "Default" (warning)
  int sortingLayerID() const;
  int sortingOrder() const;
  void sortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void overrideSorting(bool value);
  bool receivesEvents() const { return receivesEvents_; }
  void receivesEvents(bool value) { receivesEvents_ = value; }
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas() const;
  float scaleFactor() const;
  // The canvas whose layer and order this one draws with: itself when root or overriding.
  const Canvas& sortingGroup() const;
  // The nearest enabled canvas above this one's object, or null.
  Canvas* parentCanvas() const;

  // The values set on this canvas itself (a nested canvas without override sorting reports its
  // root's mode and its group's layer and order instead): what the per-frame passes read of a
  // canvas they already know to be a root or a group, without walking up for it.
  RenderMode ownRenderMode() const { return renderMode_; }
  const std::string& ownSortingLayerName() const { return sortingLayerName_; }
  int ownSortingOrder() const { return sortingOrder_; }

  // Runs the canvas update (layout, root canvas placement) now.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  bool receivesEvents_ = true;
};

}  // namespace engine::ui
