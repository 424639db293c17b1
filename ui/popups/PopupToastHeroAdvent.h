#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Color.h"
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

class HeroBasicData;

// A hero's arrival: the hero's body and name in the colour of its unit line. When the toast's own
// animation leaves "Hide" the hero's card toast follows; entering "HideAfter" ends the toast.
class PopupToastHeroAdvent : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastHeroAdvent;
  static constexpr float kShowLength = 2.0f;
  static constexpr float kHideLength = 0.4f;

  engine::Ref<engine::ui::Image> heroImg;
  engine::Ref<engine::ui::Text> nameText;
  std::vector<engine::Ref<engine::ui::Image>> typeImage;
  engine::Ref<engine::anim::Animator> curAnim;
  std::shared_ptr<HeroBasicData> heroData;
  engine::rx::CompositeDisposable animDisposables;

  void Init(int hid);
  void OnHideAfter() override;
  void OnDestroy() override;

  // "Init" (rest), "Show" into "Hide" into "HideAfter".
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
