#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class ButtonPressed;

// A card of the farm popup, paid in energy: the farmer card hires the next farmer, the level card
// raises the farm level. A card locked by the era only says which era opens it.
class ItemCardButtonFarm : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Slider> levelSlider;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> levelSliderFill;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> priceObj;
  engine::Ref<engine::GameObject> limitObj;
  engine::Ref<engine::GameObject> maxBgObj;
  engine::Ref<engine::GameObject> maxObj;
  engine::Ref<ButtonPressed> cardBtn;
  engine::Ref<engine::GameObject> redDot;

  engine::rx::CompositeDisposable disposables;
  std::function<void()> onClickEvent;
  int price = 0;
  bool isFarmerCard = false;
  bool isLimit = false;
  bool isMaxLevel = false;
  int upgradeMax = 0;
  std::string limitEraName;
  engine::Ref<engine::Transform> farmTrans;

  void Awake() override;
  void OnDestroy() override;
  void Init(bool isFarmer);
  void OnChangeOrder(int order);
  void OnChangeLevel(int level);
  void OnChangeEra(int era);
  void OnChangeMaterial(int material);
  void OnChangeTuto(bool active);
  void CheckRedDot();
  void OnClickCard();

  // One card of the popup's template, under parent.
  static ItemCardButtonFarm& Build(engine::GameObject& parent, const std::string& name, float y);

 private:
  void InitFarmer();
  void InitLevel();
  void ShowMax();
  // Price, era lock and the common look from a row's price and era; then the red dot.
  void ShowRow(int cost, int eraGroup);
  // The bar at that level (the slider keeps it in its range); the card is maxed once the bar is full,
  // or, without a bar, once the level reaches the most upgrades.
  void ShowLevel(int level);
  void CommonLook();
};
