#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/system/BigInteger.h"
#include "engine/tween/Tween.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

// The flying-ad gold button: it slides in while the flying bonus offers its gold and the screen that
// holds it allows it, counts the offer's time down and, on a tap, plays a rewarded advertisement for
// one round of farm gold. Several screens hold one; each binds it when it shows and unbinds it when
// it hides.
class FlyAdsButton : public engine::Component {
 public:
  // Local x of the button out of sight, beside its place.
  static constexpr float HiddenX = 330;
  static constexpr float ShowSeconds = 0.25f;
  static constexpr float HideSeconds = 0.2f;

  engine::Ref<engine::ui::Button> rewardBtn;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Text> remainTimeText;
  engine::Ref<engine::GameObject> adsIconObj;
  engine::Ref<engine::GameObject> noAdsIconObj;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  engine::Ref<engine::Transform> rectT;
  engine::BigInteger reward{0};
  engine::rx::CompositeDisposable disposables;
  engine::rx::Disposable timeDispose;
  engine::tween::Tween showTween;
  // The owner allows the button.
  bool isVisible = true;

  // Follows the farm, the era and the flying-ad level for the reward, and the offer for the slide.
  void Init();
  void RefreshReward();
  void OnShowFlyAds(bool show);
  void RefreshTime();
  void OnClick();
  void SetVisible(bool on);
  void Hide();
  bool Allowed() const { return isVisible; }

  static constexpr const char* Address = "UI/Component/FlyAdsButton";
  // The sub-template at Address, for screens that instantiate one.
  static void RegisterAssets(engine::AssetCatalog& catalog);
  // The button's objects under `go` (a rectangle placed by its screen), with the component on it.
  static FlyAdsButton& Build(engine::GameObject& go);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
