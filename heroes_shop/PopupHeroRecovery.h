#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Routine;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class HeroData;

// One wounded hero's recovery: the bar and the time left, three potions that move the end earlier
// (animated over half a second) and a gem price that ends it at once.
class PopupHeroRecovery : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroRecovery;
  static constexpr int kPotions = 3;
  static constexpr float kPotionAnimSeconds = 0.5f;

  engine::Ref<engine::ui::Image> heroIcon;
  engine::Ref<engine::ui::Slider> curHpSlider;
  engine::Ref<engine::ui::Text> curHpText;
  engine::Ref<engine::GameObject> recoveryEffect;
  std::array<engine::Ref<engine::ui::Button>, kPotions> potionBtnArr;
  std::array<engine::Ref<engine::ui::Text>, kPotions> potionCountTextArr;
  engine::Ref<engine::ui::Text> gemPriceText;
  engine::Ref<engine::ui::Button> gemBtn;
  std::shared_ptr<HeroData> heroData;
  engine::rx::CompositeDisposable disposables;
  engine::RoutineHandle recoveryDis;
  engine::tween::Tween potionUseTween;
  int64_t potionAnimTarget = 0;
  int recoveryPrice = -1;
  std::array<int, kPotions> potionId{301, 302, 303};

  void Init(int hid);
  void UpdatePotion();
  void UpdateRecovery();
  void OnChangeRecovery(bool recovering);
  int GetRecoveryPrice() const;
  bool CanUsePotion();
  void OnClickPotion(int idx);
  void OnUsePotionAnimation(int64_t ticks);
  void OnClickRecovery();

  // The gem price of s seconds left, with the Define values M (full default recovery), D (its
  // seconds) and m (the least price).
  static int RecoveryPrice(int maxCost, int defaultSeconds, int minCost, double seconds);
  // "stage" of a potion event: the last played main stage on the village page, else -1.
  static int PotionStage();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine RefreshEverySecond();
};
