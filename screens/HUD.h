#pragma once
#include <cstdint>

#include "data/tables/ConfigEnums.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"
#include "screens/HUDSlide.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class HUDUserInfoComponent;

// The top currency bar: money, energy and gems, the settings button and the slide it shares with the
// other HUD parts. Its counters can lag behind the balances while reward icons fly to them: a caller
// that has just granted an amount stores minus that amount as the counter's held-back offset, and the
// counter shows balance + offset (the balance itself when that is negative) until it is released.
class HUD : public Kestovar::UIBase, public Kestovar::HUDSlide {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUD;
  static constexpr int NormalSortingOrder = 99;
  static constexpr int CurrencyRewardType = 1;

  engine::Ref<engine::GameObject> materialLayout;
  engine::Ref<engine::ui::Text> MaterialText;
  engine::Ref<engine::ui::Text> MoneyText;
  engine::Ref<engine::ui::Text> CashText;
  engine::Ref<engine::ui::Image> menu_image;
  engine::Ref<engine::ui::Button> moneyBtn;
  engine::Ref<engine::ui::Button> materialBtn;
  engine::Ref<engine::ui::Button> cashBtn;
  // The era widget of the bar.
  engine::Ref<HUDUserInfoComponent> userInfo;
  engine::Ref<engine::ui::Button> optionBtn;
  // The held-back offsets, kept across hides and shows.
  int32_t displayCash = 0;
  int32_t displayMaterial = 0;
  engine::BigInteger displayMoney;

  HUD();

  HUDUserInfoComponent* UserInfo() const { return userInfo.get(); }

  // Writes the three counters and binds them to their balances, once each.
  void SyncData();
  void UpdateCurrencyText();
  static engine::BigInteger GetDisplayMoney(const engine::BigInteger& origin, const engine::BigInteger& add);
  static int32_t GetDisplayValue(int32_t origin, int32_t add);
  // Replaces one held-back offset (type 1 only) and rewrites the counters.
  void SetDisplayCurrency(int type, int idx, const engine::BigInteger& value);
  // Releases every held-back offset.
  void ReturnDisplayMoney();
  // Releases one, rewriting only its counter.
  void ReturnDisplayMoney(int type, int idx);
  // Where a flying currency lands: its counter; the zero vector for anything else.
  engine::Vector3 GetHUDWorldPos(Kestovar::ConfigEnums::CurrencyID idx) const;
  engine::Vector3 GetHUDWorldPos(int idx) const;
  // Where the era announcement flies its emblem: the era widget's icon.
  engine::Vector3 GetEraIconPos() const;
  engine::Vector3 GetMenuPos() const;
  void ShowMaterial(bool show);
  void OnClickMoney();
  void OnClickMaterial();
  void OnClickCash();
  void OnClickSetting();

  void CustomSortingOrder() override;
  void Awake() override;
  void OnShowBefore() override;
  void OnDestroy() override;

  // The bar's template: the strip along the top with the counters and the settings button, and its
  // slide up out of view.
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  engine::ui::Canvas* SlideCanvas() const override { return canvas(); }

 private:
  void WriteMoney();
  void WriteMaterial();
  void WriteCash();

  // The balance subscriptions of the last SyncData.
  engine::rx::CompositeDisposable balanceDisposables_;
};
