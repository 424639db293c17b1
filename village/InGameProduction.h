#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
struct Sprite;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// Shows a facility's gains one after the other over it, one run of the animation "ShowValue"
// each, then hides and runs its end action.
class InGameProduction : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameProduction;

  struct Sequence {
    std::string title;
    std::shared_ptr<engine::Sprite> icon;
    std::string value;
  };

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> value;
  engine::Ref<engine::ui::Image> icon;
  // Carries "ShowValue" and the state observer the sequence waits on.
  engine::Ref<engine::anim::Animator> productionAni;
  std::deque<Sequence> direction;
  engine::rx::CompositeDisposable disposable;
  // Runs once, when the last entry has shown.
  std::function<void()> onEnd;

  void Show(std::deque<Sequence> queue, std::function<void()> OnEnd);
  void Play();

  // "Idle", and "ShowValue" running once and holding its end.
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static constexpr float kShowValueLength = 1.2f;
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
