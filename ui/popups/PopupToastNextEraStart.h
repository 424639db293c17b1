#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// The start of the era the village has just reached: its name and emblem, then the toast goes.
class PopupToastNextEraStart : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastNextEraStart;
  static constexpr float kShowLength = 2.0f;
  static constexpr float kHideLength = 0.4f;

  engine::Ref<engine::ui::Text> message;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::anim::Animator> curAnim;
  engine::rx::CompositeDisposable animDisposables;

  void Init();
  void OnHideAfter() override;
  void OnDestroy() override;

  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
