#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace anim {
class AnimatorController;
}
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

// The stage-start banner: its animator runs "Show", "Idle" (which the skip button cuts short),
// "Idle_Toy", then the page hides through "Hide".
class PageStageStart : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageStageStart;

  engine::Ref<engine::ui::Image> ImgProduct;
  engine::Ref<engine::ui::Button> SkipBtn;
  engine::rx::CompositeDisposable disposable;

  void OnClickSkip();
  void OnShowBefore() override;
  void OnHideAfter() override;

  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The banner asked itself to hide: later frames of the finished "Idle_Toy" ask nothing more.
  bool hiding_ = false;
};
