#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

// The chapter-clear toast: the cleared chapter's line and picture show, stay a moment and the toast
// hides by itself when its animation has run out, running its hide hook as it goes.
class PopupToastChapterClear : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupToastChapterClear;
  static constexpr float kShowLength = 2.0f;
  static constexpr float kHideLength = 0.4f;

  engine::Ref<engine::ui::Text> message;
  engine::Ref<engine::anim::Animator> toastAnim;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> mainObj;
  // One picture per chapter, in chapter order.
  std::vector<engine::Ref<engine::GameObject>> stageObjArr;
  engine::rx::CompositeDisposable animDisposables;

  void Init(const std::string& chapterName, int chapterIdx);
  void OnDestroy() override;

  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
