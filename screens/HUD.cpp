/*
 * Shows the money, material and cash balances in a strip at the top of the screen and keeps them
 * current. Each text is the stored balance plus a display offset that changes only what is shown;
 * SetDisplayCurrency sets an offset and ReturnDisplayMoney drops it. SyncData, run before the HUD
 * is shown, writes the texts and renews the balance subscriptions, which OnDestroy clears.
 * BuildTemplate assembles the object tree and fills the references that Awake and the text writers
 * rely on.
 */
#include "screens/HUD.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/HUDUserInfoComponent.h"
#include "screens/PopupOption.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

using CurrencyID = Kestovar::Config::CurrencyID;

IUserDataMode* Mode() {
  return Kestovar::PlayerContext::Mode();
}

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.get()) t->text(std::move(value));
}

template <class T>
engine::Vector3 PositionOf(const engine::Ref<T>& component) {
  T* c = component.get();
  return c ? c->transform().position() : engine::Vector3{0, 0, 0};
}

}  // namespace

HUD::HUD() : HUDSlide({HUDType::All, HUDType::OnlyTop}, NormalSortingOrder) {}

void HUD::Awake() {
  UIBase::Awake();
  engine::Ref<HUD> self(this);
  // This helper is used only within Awake and can take self by reference. The listener outlives
  // it, so it copies self and the member pointer, and checks at the tap that the HUD still exists.
  auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (HUD::*tap)()) {
    if (engine::ui::Button* b = button.get())
      b->onClick.AddListener([self, tap] {
        if (HUD* hud = self.get()) (hud->*tap)();
      });
  };
  bind(moneyBtn, &HUD::OnClickMoney);
  bind(materialBtn, &HUD::OnClickMaterial);
  bind(cashBtn, &HUD::OnClickCash);
  bind(optionBtn, &HUD::OnClickSetting);
}

void HUD::OnShowBefore() {
  UIBase::OnShowBefore();
  SyncData();
}

void HUD::OnDestroy() {
  // The balance callbacks hold a plain this, so they must not outlive the HUD.
  balanceDisposables_.Clear();
}

void HUD::CustomSortingOrder() {
  UIBase::CustomSortingOrder();
  ApplyNormalOrder();
}

// ---- Counters

engine::BigInteger HUD::GetDisplayMoney(const engine::BigInteger& origin, const engine::BigInteger& add) {
  engine::BigInteger sum = origin + add;
  // An offset that would take the balance below zero is ignored whole, not clamped: 500 with -200
  // shows 300, but 500 with -600 shows 500.
  return sum < engine::BigInteger(0) ? origin : sum;
}

int32_t HUD::GetDisplayValue(int32_t origin, int32_t add) {
  // Summed wide, so that two large values cannot wrap into a wrong but positive count.
  const int64_t sum = static_cast<int64_t>(origin) + add;
  if (sum < 0) return origin;
  // Only the upper end still needs a cap before narrowing: 2,000,000,000 plus 500,000,000 shows as
  // 2,147,483,647.
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void HUD::WriteMoney() {
  IUserDataMode* mode = Mode();
  if (!mode) return;
  Write(MoneyText,
        Kestovar::Utility::CalculateMoneyToString(GetDisplayMoney(mode->Money().Value(), displayMoney)));
}

void HUD::WriteMaterial() {
  IUserDataMode* mode = Mode();
  if (!mode) return;
  Write(MaterialText, std::to_string(GetDisplayValue(mode->Material().Value(), displayMaterial)));
}

void HUD::WriteCash() {
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  if (!user) return;
  Write(CashText, std::to_string(GetDisplayValue(user->Cash.Value(), displayCash)));
}

void HUD::UpdateCurrencyText() {
  WriteMoney();
  WriteMaterial();
  WriteCash();
}

void HUD::SyncData() {
  UpdateCurrencyText();
  // SyncData runs again at each OnShowBefore; without this, callbacks would pile up and one change
  // would be written several times. Subscribing anew also moves the feeds to the mode and user
  // data that are current now.
  balanceDisposables_.Clear();
  // Each change is written with the offset in force when it arrives.
  if (IUserDataMode* mode = Mode()) {
    balanceDisposables_.Add(mode->Money().Subscribe([this](const engine::BigInteger&) { WriteMoney(); }));
    balanceDisposables_.Add(mode->Material().Subscribe([this](int) { WriteMaterial(); }));
  }
  if (UserDataSystem* user = Kestovar::PlayerContext::UserData())
    balanceDisposables_.Add(user->Cash.Subscribe([this](int) { WriteCash(); }));
  if (HUDUserInfoComponent* info = userInfo.get()) info->Init();
}

// Replaces the offset and does not add to it: -200 followed by -50 leaves -50. Other reward types
// are ignored, and a currency without a counter here only rewrites the texts.
void HUD::SetDisplayCurrency(int type, int idx, const engine::BigInteger& value) {
  if (type != CurrencyRewardType) return;
  switch (static_cast<CurrencyID>(idx)) {
    case CurrencyID::Money:
      displayMoney = value;
      break;
    // The 32-bit counters take the nearest value they can hold rather than a wrapped one.
    case CurrencyID::Material:
      displayMaterial = value.ToInt32Saturating();
      break;
    case CurrencyID::Cash:
      displayCash = value.ToInt32Saturating();
      break;
    default:
      break;
  }
  UpdateCurrencyText();
}

void HUD::ReturnDisplayMoney() {
  displayMoney = engine::BigInteger(0);
  displayMaterial = 0;
  displayCash = 0;
  UpdateCurrencyText();
}

// Drops the offset of one currency and rewrites only its text, so one counter can settle while
// another is still offset.
void HUD::ReturnDisplayMoney(int type, int idx) {
  if (type != CurrencyRewardType) return;
  switch (static_cast<CurrencyID>(idx)) {
    case CurrencyID::Money:
      displayMoney = engine::BigInteger(0);
      WriteMoney();
      break;
    case CurrencyID::Material:
      displayMaterial = 0;
      WriteMaterial();
      break;
    case CurrencyID::Cash:
      displayCash = 0;
      WriteCash();
      break;
    default:
      break;
  }
}

// ---- Positions

engine::Vector3 HUD::GetHUDWorldPos(Kestovar::ConfigEnums::CurrencyID idx) const {
  // The point is that of the value text, not of the icon or button. A currency without a counter
  // here gives the zero vector, and so does a text that is not set.
  switch (idx) {
    case CurrencyID::Cash:
      return PositionOf(CashText);
    case CurrencyID::Material:
      return PositionOf(MaterialText);
    case CurrencyID::Money:
      return PositionOf(MoneyText);
    default:
      return engine::Vector3{0, 0, 0};
  }
}

engine::Vector3 HUD::GetHUDWorldPos(int idx) const {
  return GetHUDWorldPos(static_cast<CurrencyID>(idx));
}

engine::Vector3 HUD::GetEraIconPos() const {
  HUDUserInfoComponent* info = userInfo.get();
  return info ? info->GetEraIconPos() : engine::Vector3{0, 0, 0};
}

engine::Vector3 HUD::GetMenuPos() const {
  return PositionOf(menu_image);
}

void HUD::ShowMaterial(bool show) {
  Kestovar::Utility::SetActiveCheck(materialLayout.get(), show);
}

// ---- Taps

void HUD::OnClickMoney() {
  ProjectUtility::GotoShop(CurrencyID::Money);
}

void HUD::OnClickMaterial() {
  ProjectUtility::GotoShop(CurrencyID::Material);
}

void HUD::OnClickCash() {
  ProjectUtility::GotoShop(CurrencyID::Cash);
}

void HUD::OnClickSetting() {
  if (Kestovar::UISystem* ui = Manager()) ui->OpenUI<PopupOption>();
}

// ---- Template

namespace {

constexpr float kStripHeight = 150;
// Far enough up to take the strip off the screen.
constexpr float kSlideDistance = 400;

struct Counter {
  engine::ui::Text* text = nullptr;
  engine::ui::Button* button = nullptr;
};

Counter MakeCounter(engine::GameObject& strip, const char* name, CurrencyID currency, float x) {
  using Kestovar::SharedPopups;
  engine::ui::Button& button = SharedPopups::AddButton(strip, name, {x, 0}, {225, 80});
  if (auto* back = button.GetComponent<engine::ui::Image>()) back->color({0.08f, 0.09f, 0.12f, 0.85f});
  // The balance goes into the separate Value text below, so the button's own caption is switched
  // off.
  if (engine::Transform* label = button.transform().Find("Text")) label->gameObject().SetActive(false);
  engine::ui::Image& icon = SharedPopups::AddImage(button.gameObject(), "Icon", {-78, 0}, {64, 64});
  // Icon and value are left out of hit testing, so that a tap on them reaches the button behind.
  icon.raycastTarget = false;
  if (Kestovar::Config* config = Kestovar::Config::Instance()) icon.sprite(config->GetCurrencyImg(currency));
  engine::ui::Text& text = SharedPopups::AddText(button.gameObject(), "Value", {30, 0}, {160, 70}, 32);
  text.raycastTarget = false;
  return {&text, &button};
}

}  // namespace

void HUD::BuildTemplate(engine::GameObject& root) {
  using Kestovar::SharedPopups;
  auto& hud = root.AddComponent<HUD>();
  Kestovar::PopupTemplateBuilder::BuildScreen(root, hud, Kestovar::UIBaseType::Page, false);

  auto strip = engine::GameObject::CreateUI("Top", &root.transform());
  // Anchored to both top corners with a width delta of 0, the strip spans its parent's full width;
  // with the pivot on its top edge, its 150 units of height hang down from there.
  if (engine::ui::RectTransform* rt = strip->rectTransform()) {
    rt->anchorMin({0, 1});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 1});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({0, kStripHeight});
  }
  // The tween moves the strip itself, so the widgets built under it below slide along.
  engine::tween::TweenAnimation& slide = AddSlideTween(*strip, 0, kSlideDistance);
  BindSlideTween(slide, hud);
  hud.appearTween.emplace_back(&slide);

  // The counters are 225 wide with centres 235 apart (-58, 177 and 412), which leaves 10 between
  // neighbours.
  const Counter money = MakeCounter(*strip, "Money", CurrencyID::Money, -58);
  hud.MoneyText = money.text;
  hud.moneyBtn = money.button;
  // Material gets a box of its own for ShowMaterial to switch on and off. The box already sits at
  // 177, so the counter inside it is placed at 0.
  engine::GameObject& layout = SharedPopups::AddBox(*strip, "MaterialLayout", {177, 0}, {225, 80});
  const Counter material = MakeCounter(layout, "Material", CurrencyID::Material, 0);
  hud.materialLayout = &layout;
  hud.MaterialText = material.text;
  hud.materialBtn = material.button;
  const Counter cash = MakeCounter(*strip, "Cash", CurrencyID::Cash, 412);
  hud.CashText = cash.text;
  hud.cashBtn = cash.button;

  engine::GameObject& era = SharedPopups::AddBox(*strip, "UserInfo", {-355, 0}, {360, 110});
  hud.userInfo = &HUDUserInfoComponent::Build(era);

  engine::ui::Text* gear = nullptr;
  engine::ui::Button& option = SharedPopups::AddButton(*strip, "OptionButton", {-480, -120}, {90, 90}, &gear);
  if (gear) gear->text("\xE2\x9A\x99");
  hud.optionBtn = &option;
  // A fully transparent marker whose position GetMenuPos returns. It takes no raycasts, so taps
  // still go to the option button.
  engine::ui::Image& menu =
      SharedPopups::AddImage(option.gameObject(), "MenuImage", {0, 0}, {10, 10}, {1, 1, 1, 0});
  menu.raycastTarget = false;
  hud.menu_image = &menu;
}

void HUD::RegisterAssets(engine::AssetCatalog& catalog) {
  // BuildTemplate is static, so it can be handed over as a plain function; it adds the HUD
  // component to the root itself.
  catalog.RegisterTemplate(std::string(uiPath.Path), "HUD", &HUD::BuildTemplate, true);
}
