#pragma once
#include <string>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class ButtonPressed;

// A card of the upgrade panel: the upgrade level of one unit line and the price of the next level.
// The button stands still at the level the line's researched units allow (the limit) and goes at
// the table's last level; a shortage of gold never disables it, the press says so instead.
class ItemCardButtonUpgrade : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  engine::Ref<engine::ui::Image> typeBeltImage;
  engine::Ref<engine::ui::Text> typeText;
  engine::Ref<engine::ui::Image> typeIconImage;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Slider> levelSlider;
  engine::Ref<engine::ui::Image> levelSliderFillImage;
  engine::Ref<ButtonPressed> upBtn;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> priceObj;
  engine::Ref<engine::GameObject> limitObj;
  engine::Ref<engine::GameObject> maxObj;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::ui::Button> lockBtn;

  int prop = 0;
  engine::BigInteger price{0};
  bool initBase = false;
  int maxLevel = 0;
  bool isMaxLevel = false;
  bool isLimit = false;
  bool isTutorialMode = false;
  std::string levelUpEfcString;
  engine::rx::CompositeDisposable disposables;
  engine::rx::CompositeDisposable tutoDispose;

  // Binds the card to line t (1 melee, 2 ranged, 3 tanker) and follows its level.
  void Set(int t);
  void OnChangeLevel(int level);
  // One level: pays, raises the line and shows the barracks' level-up.
  void OnClickUpgrade();
  void OnClickLock();
  bool IsLock() const;
  engine::Transform* GetUpBtnTrans() const;
  // On: the button follows the gold alone (the tutorial presses it); off: the limit again.
  void TutorialDisableCheck(bool on);
  void RefreshText() override;

  // The card under parent: the line's belt, icon and title, the level bar, the upgrade button with
  // its price, the limit and maximum notices and the closed-barracks cover.
  static engine::GameObject& Build(engine::GameObject& parent,
                                   const std::string& name = "ItemCardButtonUpgrade");

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildEffectString();
  void FollowGold(const engine::BigInteger& gold);
};
