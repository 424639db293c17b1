#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The fever gauge button: the gauge's fill and percentage, a hue cycle on the gauge while it is full,
// the running fever's time; a tap takes the coin of a full gauge or opens the fever popup.
class FeverProgress : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textCnt;
  engine::Ref<engine::ui::Image> sliderImg;
  engine::Ref<engine::ui::Button> button;
  // Where the gauge's particles fly to.
  engine::Ref<engine::Transform> EffectEndPos;
  engine::Ref<engine::GameObject> fullObj;
  engine::Ref<engine::GameObject> notEnoughObj;
  // The graphic whose hue the cycle turns, in degrees.
  engine::Ref<engine::ui::Graphic> hsv;
  engine::Ref<engine::GameObject> FeverOnObj;
  engine::Ref<engine::GameObject> FeverOffObj;
  engine::Ref<engine::ui::Image> FeverOnImg;
  engine::Ref<engine::ui::Text> FeverOnText;
  engine::Ref<engine::ui::Text> FeverCountText;
  // Seconds of one hue cycle: up to 360 degrees in the first half, back to 0 in the second.
  float hsvTime = 2;
  float timeDelta = 0;
  // The hue cycle runs.
  bool outlineFrame = false;

  void UpdateValue(int cur, int max);
  void OnClickFever();
  void SetValueText(int count);

  static constexpr const char* Address = "UI/Component/FeverProgress";
  // The sub-template at Address, for screens that instantiate one.
  static void RegisterAssets(engine::AssetCatalog& catalog);
  // The gauge's objects under `go` (a rectangle placed by its screen), with the component on it.
  static FeverProgress& Build(engine::GameObject& go);

 protected:
  void Awake() override;
  void Update() override;
};
