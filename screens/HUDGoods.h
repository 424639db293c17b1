#pragma once
#include <memory>

#include "core/IGoodsCounter.h"
#include "data/tables/ConfigEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "ui/popups/PopupItemContentReward.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ItemData;

// One counter of one currency inside a screen that covers the top bar (the shop, the gem and energy
// popups, packages, the piggy bank, the pass, the reward opening). It follows its balance for its
// whole life; a reward flying to it pauses it until the icon lands. Hero tickets are items: their
// count shows even while paused.
class HUDGoods : public engine::Component, public Kestovar::IGoodsCounter {
 public:
  // At or above this a rune balance shows in the short money form.
  static constexpr int RuneShortFormFrom = 2147483647;

  Kestovar::ConfigEnums::CurrencyID type = Kestovar::ConfigEnums::CurrencyID::Money;
  engine::Ref<engine::ui::Text> valueText;
  // May be absent.
  engine::Ref<engine::ui::Image> typeImg;
  bool updatePause = false;

  void SetPause(bool pause) override;
  // typeImg's position, or the widget's own without one.
  engine::Vector3 GetIconPos() const override;
  void OnChangeValue(int value);
  void OnChangeValue(const engine::BigInteger& value);
  void OnChangeRuneValue(const engine::BigInteger& value);
  // The counter as the reward opening aims at it.
  Kestovar::PopupItemContentReward::CounterTarget CounterTarget();

  void Awake() override;
  void OnDestroy() override;

  // A counter of that currency under parent: its icon and its text.
  static HUDGoods& Build(engine::GameObject& parent, Kestovar::ConfigEnums::CurrencyID currency);

 private:
  void Bind();
  void FollowItem(const std::shared_ptr<ItemData>& item);
  void Write(std::string text);

  engine::rx::CompositeDisposable disposables_;
  engine::rx::CompositeDisposable itemWatch_;
  bool following_ = false;
};
