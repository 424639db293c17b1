/*
 * Shows one row of the currency table on a card and carries out its purchase. Set copies the row
 * into the widgets; a click reads the row again and takes one of three ways: gems through the
 * store's answer, energy and gold for gems, anything else for the price the row names. The amount
 * drawn for an offer and the amount granted both come from GrantedAmount, which depends on the
 * player's purchase counter, so that counter may only move after the amount is taken. Each way
 * changes the balance and requests a save before it opens a reward screen.
 */
#include "heroes_shop/Currencyitem.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/Utility.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ShopCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HUDGoods.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemContentReward.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using Kestovar::ShopCurrencyData;

namespace {

constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kGold = static_cast<int>(Config::CurrencyID::Money);
constexpr int kEnergy = static_cast<int>(Config::CurrencyID::Material);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);
constexpr int kPromotionKey = static_cast<int>(Config::RecordCountKeys::PromotionPurchased);

// The purchase counter is kept per row, under the row's idx as text. IsPromotion reads and
// GrantGemRow writes with this same key; if they differed, an offer would never end.
std::vector<std::string> PromotionKey(const ShopCurrencyData& td) {
  return {std::to_string(td.idx())};
}

// Null without a table, in which case OnClickPurchase stops before anything is charged.
std::shared_ptr<ShopCurrencyData> Row(int idx) {
  auto table = PlayerContext::Table<Kestovar::ShopCurrency>();
  return table ? table->GetData(idx) : nullptr;
}

// Any idx other than 2002 and 2003 is logged as the first energy product, so a new energy row
// needs its own case to be told apart.
LogCostCashType EnergyLogKind(int idx) {
  switch (idx) {
    case 2002:
      return LogCostCashType::BuyEnergy2;
    case 2003:
      return LogCostCashType::BuyEnergy3;
    default:
      return LogCostCashType::BuyEnergy1;
  }
}

LogCostCashType ItemLogKind(int idx) {
  switch (idx) {
    case 3001:
      return LogCostCashType::ShopBuySkipTicket1;
    case 3002:
      return LogCostCashType::ShopBuySkipTicket2;
    case 3003:
      return LogCostCashType::ShopBuySkipTicket3;
    case 4101:
      return LogCostCashType::ShopBuyPotionSmall;
    case 4201:
      return LogCostCashType::ShopBuyPotionRegular;
    case 4301:
      return LogCostCashType::ShopBuyPotionLarge;
    default:
      return LogCostCashType::None;
  }
}

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
// Lets an unset widget pass as a null object instead of being dereferenced.
engine::GameObject* ObjectOf(engine::Component* c) {
  return c ? &c->gameObject() : nullptr;
}

// The opening of a currency the caller has granted already, aimed at the screen's own counter.
void OpenGrantedReward(const engine::Component& from, int idx, long long amount,
                       const engine::Ref<HUDGoods>& gemInfo, const engine::Ref<HUDGoods>& energyInfo) {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(from);
  if (!ui) return;
  // The popup may be set up after this function has returned, so the lambda holds copies of the
  // amount and the counters.
  ui->OpenUI<Kestovar::PopupItemContentReward>([idx, amount, gemInfo, energyInfo](auto& popup) {
    // The counter targets go in before Init, so that Init already finds them.
    if (idx == kGem && gemInfo) popup.customGemInfo = gemInfo->CounterTarget();
    if (idx == kEnergy && energyInfo) popup.customEnergyInfo = energyInfo->CounterTarget();
    popup.Init(kCurrency, idx, engine::BigInteger(amount), false);
  });
}

// Holds the screen's counter of that currency at the old amount until the opening's box lands.
void PauseCounter(int idx, const engine::Ref<HUDGoods>& gemInfo, const engine::Ref<HUDGoods>& energyInfo) {
  // Must run before the reward is added, or the counter would already show the new amount. Gold
  // has no counter here and passes through untouched.
  if (idx == kGem && gemInfo) gemInfo->SetPause(true);
  if (idx == kEnergy && energyInfo) energyInfo->SetPause(true);
}

}  // namespace

// Asks the player's record on each call, so the answer turns false as soon as GrantGemRow has
// counted the purchase. Without player data there is no offer.
bool Currencyitem::IsPromotion(const ShopCurrencyData& td) {
  auto* user = PlayerContext::UserData();
  // A row without a bonus rate has no first-purchase offer: its share would be nothing at all.
  return user && !td.product_id().empty() && td.first_bonus_rate() > 0 &&
         user->GetRecordCount(kPromotionKey, PromotionKey(td)) == 0;
}

// The rate is a percentage of reward_value: 150 becomes 1.5, then 1500 thousandths.
int Currencyitem::BonusPerMille(const ShopCurrencyData& td) {
  // Single precision, one operation at a time, then cut to a whole number.
  float rate = static_cast<float>(td.first_bonus_rate());
  rate = rate / 100.0f;
  rate = rate * 1000.0f;
  return engine::TruncToInt(rate);
}

long long Currencyitem::GrantedAmount(const ShopCurrencyData& td) {
  if (!IsPromotion(td)) return td.reward_value();
  // Widened before the product, since 1500 times 2,000,000 already passes the range of a 32-bit
  // int. The division drops the fraction: 1500 * 75 / 1000 grants 112, not 112.5.
  return static_cast<long long>(BonusPerMille(td)) * td.reward_value() / 1000;
}

void Currencyitem::Awake() {
  // The listeners hold a reference they test first, so a click that outlives the card does
  // nothing. Both buttons share one handler, because the row and not the button decides how the
  // purchase is paid.
  engine::Ref<Currencyitem> self(this);
  auto click = [self] {
    if (self) self->OnClickPurchase();
  };
  if (auto* b = PurchaseBtn.get()) b->onClick.AddListener(click);
  if (auto* b = PurchaseBtnMaterial.get()) b->onClick.AddListener(click);
}

// Drops the screen's counters, so a card enabled again must be given them anew. A store answer
// that arrives after this still grants the gems, but pauses no counter and aims the popup at none.
void Currencyitem::OnDisable() {
  SetActive(ArrowObj.get(), false);
  customGemInfo = nullptr;
  customEnergyInfo = nullptr;
}

// The value is the reward_idx the arrow should point out. A null row leaves the card as it was.
void Currencyitem::Set(const std::shared_ptr<ShopCurrencyData>& td, int value) {
  if (!td) return;
  tableData = td;
  Sufficient = value;
  isPromotion = IsPromotion(*td);
  SetActive(PromotionBadgeRoot.get(), isPromotion);
  SetActive(ObjectOf(PromotionValueText.get()), isPromotion);
  SetActive(PromotionTextLineObj.get(), isPromotion);
  auto* config = Config::Instance();
  if (auto* icon = RewardIcon.get(); icon && config && !td->icon().empty())
    icon->sprite(config->GetDynamicShop(td->icon()));
  // For 1500 thousandths the tag shows 1.5, and for 2000 it shows 2.
  if (isPromotion) {
    // The factor and the value are what the purchase grants (see GrantedAmount).
    const float factor = static_cast<float>(BonusPerMille(*td)) / 1000.0f;
    if (auto* text = PromotionBadgeText.get())
      text->text(SharedPopups::Format("str_first_payment_tag", engine::Format("{0:0.#}", factor)));
    if (auto* text = PromotionValueText.get()) text->text(engine::Format("{0}", GrantedAmount(*td)));
  }
  // This text keeps the plain reward_value even during an offer; the raised amount has its own
  // text.
  if (auto* text = CurrencyValueText.get()) {
    if (td->reward_idx() == kGold)
      text->text(Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(td->reward_value())));
    else
      text->text(std::to_string(td->reward_value()));
  }
  if (td->product_id().empty()) {
    // A card without the second button keeps PurchaseBtn for in-game prices too, which is why both
    // price labels are filled below.
    if (PurchaseBtnMaterial) {
      SetActive(ObjectOf(PurchaseBtnMaterial.get()), true);
      SetActive(ObjectOf(PurchaseBtn.get()), false);
    }
    if (auto* text = CurrencyPriceMaterialText.get()) text->text(std::to_string(td->cost_value()));
    if (auto* text = CurrencyPriceText.get()) text->text(std::to_string(td->cost_value()));
    if (auto* icon = ValueIcon.get()) {
      icon->sprite(
          ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(td->cost_type()), td->cost_idx()));
      // Switched on again because a row with a product id, shown earlier on the same card, hides
      // the icon.
      SetActive(&icon->gameObject(), true);
    }
  } else {
    SetActive(ObjectOf(ValueIcon.get()), false);
    SetActive(ObjectOf(PurchaseBtn.get()), true);
    SetActive(ObjectOf(PurchaseBtnMaterial.get()), false);
    if (auto* text = CurrencyPriceText.get()) text->text(std::to_string(td->cost_value()));
  }
  ArrowObjActive();
}

void Currencyitem::ArrowObjActive() {
  SetActive(ArrowObj.get(), tableData && tableData->reward_idx() == Sufficient);
}

long long Currencyitem::GrantGemRow(const ShopCurrencyData& td) {
  auto* user = PlayerContext::UserData();
  if (!user) return 0;
  // Both values are taken before the counter moves. With rate 150 and reward_value 80 the amount
  // is 120 here, but after AddRecordCount the offer is over and GrantedAmount would answer 80.
  const bool promotion = IsPromotion(td);
  const long long amount = GrantedAmount(td);
  if (promotion) {
    user->AddRecordCount(kPromotionKey, 1, PromotionKey(td));
    PlayerContext::SendEvent("m_purchase_bonus", {KvParameter("stage", PlayerContext::LastPlayMainStageNum()),
                                                  KvParameter("idx", td.idx())});
  }
  // Granted with the purchase itself, so that a quit before the opening has loaded loses nothing.
  user->SetReward(kCurrency, kGem, engine::BigInteger(amount));
  PlayerContext::RequestSave();
  return amount;
}

void Currencyitem::OnClickPurchase() {
  if (!tableData) return;
  // The row is looked up again by idx, so price and reward come from the table as it is at the
  // click, not from the copy Set kept.
  auto td = Row(tableData->idx());
  if (!td) return;
  auto* user = PlayerContext::UserData();
  if (!user) return;
  engine::Ref<Currencyitem> self(this);
  if (td->reward_type() == kCurrency) {
    if (td->reward_idx() == kGem) {
      auto* root = GameRoot::Instance();
      if (!root) return;
      // Nothing is granted at this point: the gems are added only inside the callback. It captures
      // the row's shared pointer, which keeps the row alive until the store answers.
      root->ShopSystem().InappPurchase(td->product_id(), td->idx(), InAppPurchaseLocation::shop, [self, td] {
        // A card that went away while the store answered still delivers what was paid for.
        if (self) PauseCounter(kGem, self->customGemInfo, self->customEnergyInfo);
        const long long amount = GrantGemRow(*td);
        // Tested only after the grant, because the lines below need the card and the grant does
        // not.
        if (!self) return;
        OpenGrantedReward(*self, kGem, amount, self->customGemInfo, self->customEnergyInfo);
        // Redrawn after the counter has moved, so a used offer loses its badge. The -1 also takes
        // the arrow away.
        self->Set(td, -1);
        if (self->OnPurchaseSuccess) self->OnPurchaseSuccess();
      });
      return;
    }
    // Other currencies are not sold here, and the click ends before any cost is checked.
    if (td->reward_idx() != kEnergy && td->reward_idx() != kGold) return;
    // The price of energy and gold is taken in gems whatever cost type the row names. A failed
    // check leaves the balance untouched.
    if (!ProjectUtility::CheckCost(kCurrency, kGem, engine::BigInteger(td->cost_value()), true)) return;
    // The price is passed as a negative reward, so one call serves for both paying and granting.
    user->SetReward(kCurrency, kGem, engine::BigInteger(-static_cast<long long>(td->cost_value())));
    PauseCounter(td->reward_idx(), customGemInfo, customEnergyInfo);
    user->SetReward(kCurrency, td->reward_idx(), engine::BigInteger(td->reward_value()));
    PlayerContext::RequestSave();
    OpenGrantedReward(*this, td->reward_idx(), td->reward_value(), customGemInfo, customEnergyInfo);
    if (td->reward_idx() == kEnergy)
      ProjectUtility::ConsumeCashLog(td->cost_value(), EnergyLogKind(td->idx()), true);
    if (OnPurchaseSuccess) OnPurchaseSuccess();
    return;
  }
  // From here on the row's own cost type and index decide what is paid, and the same pair is used
  // for the check and the charge.
  if (!ProjectUtility::CheckCost(td->cost_type(), td->cost_idx(), engine::BigInteger(td->cost_value()), true))
    return;
  user->SetReward(td->cost_type(), td->cost_idx(),
                  engine::BigInteger(-static_cast<long long>(td->cost_value())));
  user->SetReward(td->reward_type(), td->reward_idx(), engine::BigInteger(td->reward_value()));
  PlayerContext::RequestSave();
  auto& screens = Kestovar::RewardScreens::Current();
  // The screen is an optional hook; without it the reward is still granted and saved. The three
  // lists run in parallel, with one entry each for this single reward.
  if (screens.OpenRewardInfo)
    screens.OpenRewardInfo({td->reward_type()}, {td->reward_idx()}, {engine::BigInteger(td->reward_value())},
                           false);
  ProjectUtility::ConsumeCashLog(td->cost_value(), ItemLogKind(td->idx()), true);
  if (OnPurchaseSuccess) OnPurchaseSuccess();
}

// Awake binds the clicks to the buttons, so both must be assigned before the construction scope
// closes at the end of this method.
Currencyitem& Currencyitem::Build(engine::GameObject& parent) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& card = SharedPopups::AddBox(parent, "Currencyitem", {0, 0}, {240, 320});
  card.AddComponent<engine::ui::Image>().color({0.22f, 0.25f, 0.32f, 1});
  auto& item = card.AddComponent<Currencyitem>();
  item.RewardIcon = &SharedPopups::AddImage(card, "RewardIcon", {0, 50}, {140, 140});
  item.CurrencyValueText = &SharedPopups::AddText(card, "CurrencyValueText", {0, -40}, {220, 44}, 30);
  engine::GameObject& badge = SharedPopups::AddBox(card, "PromotionBadgeRoot", {-60, 130}, {130, 50});
  badge.AddComponent<engine::ui::Image>().color({0.85f, 0.2f, 0.2f, 1});
  item.PromotionBadgeRoot = &badge;
  item.PromotionBadgeText = &SharedPopups::AddText(badge, "PromotionBadgeText", {0, 0}, {130, 50}, 22);
  item.PromotionValueText = &SharedPopups::AddText(card, "PromotionValueText", {0, -80}, {220, 36}, 26);
  item.PromotionTextLineObj =
      &SharedPopups::AddImage(card, "PromotionTextLine", {0, -40}, {160, 4}).gameObject();
  engine::ui::Text* label = nullptr;
  item.PurchaseBtn = &SharedPopups::AddButton(card, "PurchaseBtn", {0, -130}, {200, 60}, &label);
  item.CurrencyPriceText = label;
  engine::ui::Text* materialLabel = nullptr;
  // Lies on the same spot as PurchaseBtn; Set decides which of the two is visible.
  item.PurchaseBtnMaterial =
      &SharedPopups::AddButton(card, "PurchaseBtnMaterial", {0, -130}, {200, 60}, &materialLabel);
  item.CurrencyPriceMaterialText = materialLabel;
  // A child of the second button, so it is hidden along with it.
  item.ValueIcon =
      &SharedPopups::AddImage(item.PurchaseBtnMaterial->gameObject(), "ValueIcon", {-70, 0}, {44, 44});
  item.ArrowObj =
      &SharedPopups::AddImage(card, "ArrowObj", {0, 180}, {60, 60}, {1, 0.85f, 0.2f, 1}).gameObject();
  // Stays off until Set or ArrowObjActive finds a matching reward.
  item.ArrowObj->SetActive(false);
  return item;
}
