#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
struct Sprite;
namespace anim {
class Animator;
}
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
namespace tween {
class TweenAnimation;
}
}  // namespace engine
class PanAndZoom;

// The screen-space counterpart of InGameProduction: the gains of a world object shown one after
// the other beside it, kept over it while the camera is dragged, then the popup hides.
class PopupProduction : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupProduction;

  struct Sequence {
    std::shared_ptr<engine::Sprite> icon;
    std::string value;
    bool rotation = false;
  };

  engine::Ref<engine::ui::Text> value;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::anim::Animator> productionAni;
  // The object that carries the value, placed over the world object.
  engine::Ref<engine::GameObject> valueMessage;
  engine::Ref<engine::ui::Image> valueMessageImg;
  engine::Ref<engine::tween::TweenAnimation> rotationAni;
  std::deque<Sequence> direction;
  // The popup's own canvas, taken when it is created.
  engine::Ref<engine::ui::Canvas> canvas;
  engine::rx::CompositeDisposable disposable;
  engine::Ref<engine::Transform> followTrans;

  // The entries show 0.5 s from now, beside worldPos.
  void Init(std::deque<Sequence> queue, engine::Transform* worldPos);
  void ShowProduction();
  void Play();
  // Puts the value over the followed object where the camera now shows it.
  void MoveScreen();
  void Hide() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LeaveCamera();

  engine::Ref<PanAndZoom> swipeCamera_;
  // A later Init (or the hide) makes the delayed start of an earlier one do nothing.
  std::uint64_t initGeneration_ = 0;
};
