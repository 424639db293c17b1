/*
 * Shows the day's shop products as cards and carries out their purchase, for gems or for a watched
 * advertisement. The popup hands each record of the player's daily list to a card through Set,
 * which looks up the table row and draws the state. A tap goes through OnClickBuy to one of two
 * paths; both change the shared record first, then grant the reward through GrantAndList and
 * redraw the card. The records belong to the player's shop data, so what a card writes to them
 * remains after the popup closes. The popup and its cards run separate one-second timers, which
 * have to be disposed when they are hidden or reused.
 */
#include "heroes_shop/PopupDailyShop.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/Utility.h"
#include "data/player/DailyProductData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/ShopDailyGoods.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/rx/Timer.h"
#include "engine/system/Random.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using LogKind = LogCostCashType;

namespace {

constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kHero = static_cast<int>(Config::RewardType::Hero);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);
// BuyWithGems exchanges this item for a random hero of kUniqueGrade.
constexpr int kHeroToken = 201;
constexpr int kUniqueGrade = 3;

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
  // An empty reference gives null instead of being dereferenced.
  return c ? &c->gameObject() : nullptr;
}

engine::DateTime Now() {
  return TimeSystem::GetCurTime();
}

// Cuts the fraction, so 59.9 becomes 59, and caps a far-off time at the largest int. A moment
// already past gives zero or a negative number.
int WholeSecondsTo(const engine::DateTime& when) {
  const double s = (when - Now()).TotalSeconds();
  if (s <= 0) return static_cast<int>(s);
  return s > 2147483647.0 ? 2147483647 : static_cast<int>(s);
}

// The gem spending's kind by what it bought; none for a reward the logs do not know.
bool LogKindOf(int type, int idx, LogKind& kind) {
  // kind is written only on a match, so the caller has to test the result before using it.
  if (type == kCurrency && idx == 1)
    kind = LogKind::DailyShopGold;
  else if (type == kCurrency && idx == 2)
    kind = LogKind::DailyShopEnergy;
  else if (type == kItem && idx == 101)
    kind = LogKind::DailyShopScrollN;
  else if (type == kItem && idx == 102)
    kind = LogKind::DailyShopScrollR;
  else if (type == kItem && idx == kHeroToken)
    kind = LogKind::DailyShopSToken;
  else if (type == kItem && idx == 301)
    kind = LogKind::DailyShopPotionS;
  else if (type == kItem && idx == 302)
    kind = LogKind::DailyShopPotionR;
  else if (type == kItem && idx == 303)
    kind = LogKind::DailyShopPotionL;
  else if (type == kItem && idx == 401)
    kind = LogKind::DailyShopSubjSkip;
  else
    return false;
  return true;
}

// A hero of the top grade, drawn evenly; 0 when the table has none.
int RandomUniqueHero() {
  auto table = PlayerContext::Table<Kestovar::HeroBasic>();
  std::vector<int> heroes;
  if (table)
    for (const auto& row : table->DataList())
      if (row && row->grade() == kUniqueGrade) heroes.push_back(row->idx());
  // Leaves before the draw, as an empty list has no index to pick.
  if (heroes.empty()) return 0;
  return heroes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(heroes.size())))];
}

// Grants at once, so the reward is the player's together with the record change; the list only shows.
void GrantAndList(int type, int idx, const engine::BigInteger& value) {
  if (auto* user = PlayerContext::UserData()) user->SetReward(type, idx, value);
  // Callers update the product's record before calling, so a save made from here on holds both the
  // reward and the record.
  PlayerContext::RequestSave();
  auto& screens = Kestovar::RewardScreens::Current();
  if (screens.OpenRewardInfo) screens.OpenRewardInfo({type}, {idx}, {value}, false);
}

}  // namespace

// ---- one product

void ShopDailyItemComponent::Awake() {
  engine::Ref<ShopDailyItemComponent> self(this);
  // Both buttons lead to OnClickBuy, which picks the path by the product's cost type and not by
  // the button tapped.
  for (auto* button : {adsBtn.get(), gemBtn.get()})
    if (button)
      button->onClick.AddListener([self] {
        if (self) self->OnClickBuy();
      });
}

void ShopDailyItemComponent::OnDisable() {
  // Ends the countdown of a hidden card. Enabling the card does not bring it back; Set has to be
  // called again.
  timeDispose.Dispose();
}

bool ShopDailyItemComponent::Done() const {
  // A card without a record or a row counts as done, which keeps OnClickBuy from going further.
  if (!dailyData || !product) return true;
  // Gem products are bought once, while advertisement products last until their views run out.
  return product->cost_type() != 0 ? dailyData->isBuy : dailyData->adsCount <= 0;
}

void ShopDailyItemComponent::SetButtons(bool usable) {
  if (auto* b = adsBtn.get()) b->interactable(usable);
  if (auto* b = gemBtn.get()) b->interactable(usable);
}

void ShopDailyItemComponent::Set(const std::shared_ptr<DailyProductData>& data) {
  // The card may be getting another product, so the previous product's countdown ends first.
  timeDispose.Dispose();
  dailyData = data;
  auto table = PlayerContext::Table<Kestovar::ShopDailyGoods>();
  product = table && data ? table->GetData(data->pid) : nullptr;
  if (!product) {
    // A product whose row is gone cannot be bought or claimed; the card shows it as done.
    if (data) engine::Debug::LogError("ShopDailyGoods: no row " + std::to_string(data->pid));
    SetActive(finObj.get(), true);
    SetButtons(false);
    return;
  }
  const bool gold = data->pid == ShopSystem::DailyGoldProductID;
  // The daily gold is worked out again at each showing and written into the record, so the amount
  // shown is the one that will be granted.
  if (gold) data->value = ShopSystem::DailyGoldValue();
  if (auto* t = nameText.get())
    t->text(gold ? SharedPopups::Text("str_shop_daily_gold")
                 : ProjectUtility::GetRewardString(product->reward_type(), product->reward_idx()));
  // The discount tag goes away once the product is bought.
  const bool sale = data->discount > 0 && !data->isBuy;
  SetActive(saleTagObj.get(), sale);
  if (sale)
    if (auto* t = saleText.get()) t->text(std::to_string(data->discount) + "%");
  bool completesLevel = false;
  if (product->reward_type() == kHero)
    if (auto* stage = PlayerContext::Stage())
      if (auto hero = stage->GetHero(product->reward_idx()))
        completesLevel = engine::BigInteger(hero->GetRequiredCardCount()) == data->value;
  SetActive(heroCardReqObj.get(), completesLevel);

  // Cost type 0 is paid with an advertisement and 1 with gems. Another type shows neither button,
  // and OnClickBuy ignores it.
  const bool adProduct = product->cost_type() == 0;
  const bool done = Done();
  bool coolingDown = false;
  if (adProduct) {
    // Views left over the day's allowance, for example "2/3" after one of three.
    if (auto* t = adsCountText.get())
      t->text(std::to_string(data->adsCount) + "/" +
              std::to_string(PlayerContext::Define("shop_daily_goods_ad_views")));
    if (!done) {
      coolingDown = Now() < data->nextAdsTime;
      SetActive(coolTimeObj.get(), coolingDown);
      if (coolingDown) {
        CalculateResetTime();
        engine::Ref<ShopDailyItemComponent> self(this);
        timeDispose = engine::rx::Interval(1).Subscribe([self](const std::int64_t&) {
          if (self) self->CalculateResetTime();
        });
      }
    } else {
      SetActive(coolTimeObj.get(), false);
    }
    const bool skip = ProjectUtility::IsSkipAds();
    SetActive(adsIcon.get(), !skip);
    SetActive(noAdsIcon.get(), skip);
  } else {
    SetActive(coolTimeObj.get(), false);
  }
  if (auto* view = itemInfo.get())
    view->Set(product->reward_type(), product->reward_idx(), data->value, done);
  SetActive(finObj.get(), done);
  // Sets both buttons, so it has to come before the cool-time check below, which switches the
  // advertisement button off again.
  SetButtons(!done);
  // While the cool-time mark shows, the advertisement waits: the button takes no taps.
  if (coolingDown)
    if (auto* b = adsBtn.get()) b->interactable(false);
  // Build places both buttons at the same spot, so at most one of them may be visible.
  SetActive(ObjectOf(adsBtn), adProduct);
  SetActive(ObjectOf(gemBtn), product->cost_type() == 1);
  if (auto* t = gemPriceText.get()) t->text(std::to_string(data->price));
}

void ShopDailyItemComponent::CalculateResetTime() {
  if (!dailyData) return;
  const int seconds = WholeSecondsTo(dailyData->nextAdsTime);
  if (seconds <= 0) {
    Set(dailyData);
    return;
  }
  if (auto* t = coolTimeText.get()) t->text(Kestovar::Utility::GetTimeStringFormattingShort(seconds));
}

void ShopDailyItemComponent::OnClickBuy() {
  // Done() is asked again at the tap because the record can have changed since the card was drawn.
  if (!dailyData || !product || Done()) return;
  if (product->cost_type() == 1)
    BuyWithGems();
  else if (product->cost_type() == 0)
    ClaimByAdvertisement();
}

void ShopDailyItemComponent::BuyWithGems() {
  const int price = dailyData->price;
  // A failed cost check leaves before the record or the gems are touched.
  if (!ProjectUtility::CheckCost(kCurrency, kGem, engine::BigInteger(price), true)) return;
  // Bought at the tap: a second tap before the list shows finds the product done.
  dailyData->isBuy = true;
  SetButtons(false);
  auto* user = PlayerContext::UserData();
  // The price is taken as a negative gem reward.
  if (user) user->SetReward(kCurrency, kGem, engine::BigInteger(-static_cast<long long>(price)));
  // Local copies: a hero token changes them below, while the table row must stay as it is.
  int type = product->reward_type();
  int idx = product->reward_idx();
  LogKind kind{};
  // Logged before the token is exchanged, so the spending is recorded under the token and not
  // under the drawn hero.
  if (LogKindOf(type, idx, kind)) ProjectUtility::ConsumeCashLog(price, kind, true);
  if (type == kItem && idx == kHeroToken) {
    // RandomUniqueHero gives 0 when it finds no hero; type and idx then still name the token. The
    // amount stays the same in both cases.
    if (const int hero = RandomUniqueHero()) {
      type = kHero;
      idx = hero;
    } else {
      engine::Debug::LogError("Daily shop: no grade-3 hero for the hero token; the token itself is granted");
    }
  }
  GrantAndList(type, idx, dailyData->value);
  Set(dailyData);
}

void ShopDailyItemComponent::ClaimByAdvertisement() {
  // One advertisement at a time per card; further taps are ignored until the answer arrives.
  if (adPending_) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  adPending_ = true;
  engine::Ref<ShopDailyItemComponent> self(this);
  // The record and the row are held by the callback itself, since the card may be destroyed or
  // given another product while the advertisement plays.
  std::shared_ptr<DailyProductData> data = dailyData;
  std::shared_ptr<Kestovar::ShopDailyGoodsData> row = product;
  root->PluginSystem().ADProp().ShowRewardAD(KvMaxProp::AdRewardType::DailyShop, [self, data, row](bool ok) {
    // Cleared on failure as well, otherwise the card could not ask for an advertisement again.
    if (self) self->adPending_ = false;
    // The views are checked again because the record may have been used up while the advertisement
    // ran.
    if (!ok || data->adsCount <= 0) return;
    // The view is the player's: the claim is recorded and granted together, card or no card.
    data->adsCount -= 1;
    // The wait starts after the last view too, but Set shows no cool time on a product that is
    // done.
    data->nextAdsTime = Now().AddSeconds(PlayerContext::Define("shop_daily_goods_ad_cooltime"));
    // With one view left the count falls to 0 and the product becomes bought; with two left it
    // stays open.
    data->isBuy = data->adsCount == 0;
    GrantAndList(row->reward_type(), row->reward_idx(), data->value);
    if (self) self->Set(data);
  });
}

ShopDailyItemComponent& ShopDailyItemComponent::Build(engine::GameObject& parent, const std::string& name) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& card = SharedPopups::AddBox(parent, name, {0, 0}, {300, 420});
  card.AddComponent<engine::ui::Image>().color({0.22f, 0.25f, 0.32f, 1});
  auto& item = card.AddComponent<ShopDailyItemComponent>();
  item.nameText = &SharedPopups::AddText(card, "NameText", {0, 170}, {280, 44}, 26);
  engine::GameObject& view = Kestovar::ItemReward::Build(card, "ItemInfo", {160, 160});
  if (auto* rt = view.rectTransform()) rt->anchoredPosition({0, 40});
  item.itemInfo = view.GetComponent<Kestovar::ItemReward>();
  item.saleTagObj = &SharedPopups::AddImage(card, "SaleTag", {-100, 150}, {100, 44}).gameObject();
  item.saleTagObj->GetComponent<engine::ui::Image>()->color({0.85f, 0.2f, 0.2f, 1});
  item.saleText = &SharedPopups::AddText(*item.saleTagObj, "SaleText", {0, 0}, {100, 44}, 22);
  item.heroCardReqObj = &SharedPopups::AddBox(card, "HeroCardReq", {100, 110}, {60, 60});
  item.coolTimeObj = &SharedPopups::AddBox(card, "CoolTime", {0, -80}, {260, 40});
  item.coolTimeText = &SharedPopups::AddText(*item.coolTimeObj, "CoolTimeText", {0, 0}, {260, 40}, 22);
  item.adsBtn = &SharedPopups::AddButton(card, "AdsBtn", {0, -150}, {260, 90});
  engine::GameObject& ads = item.adsBtn->gameObject();
  item.adsIcon = &SharedPopups::AddImage(ads, "AdsIcon", {-80, 0}, {48, 48}).gameObject();
  item.noAdsIcon = &SharedPopups::AddImage(ads, "NoAdsIcon", {-80, 0}, {48, 48}).gameObject();
  item.adsCountText = &SharedPopups::AddText(ads, "AdsCount", {30, 0}, {160, 44}, 26);
  item.gemBtn = &SharedPopups::AddButton(card, "GemBtn", {0, -150}, {260, 90});
  SharedPopups::AddImage(item.gemBtn->gameObject(), "GemIcon", {-80, 0}, {48, 48})
      .sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem));
  item.gemPriceText = &SharedPopups::AddText(item.gemBtn->gameObject(), "GemPrice", {30, 0}, {160, 44}, 26);
  // As large as the card and made last, so that it covers the other parts once the product is
  // done.
  item.finObj = &SharedPopups::AddImage(card, "Fin", {0, 0}, {300, 420}).gameObject();
  item.finObj->GetComponent<engine::ui::Image>()->color({0, 0, 0, 0.5f});
  item.finObj->SetActive(false);
  return item;
}

// ---- the popup

void PopupDailyShop::Awake() {
  UIBase::Awake();
  // A developer's shortcut to a fresh day's products; the game itself makes no such button.
  if (GameRoot* root = GameRoot::Instance()) {
    engine::Ref<PopupDailyShop> self(this);
    root->CreateEditorButton("[reset]", &transform(), {0, 0, 0}, {200, 80, 0}, [self] {
      // The cards still hold the old records after the reset, so UpdateItem has to follow it.
      if (GameRoot* game = GameRoot::Instance()) game->ShopSystem().ResetDailyProduct();
      if (self) self->UpdateItem();
    });
  }
}

void PopupDailyShop::Init() {
  UpdateItem();
  // Drops the timer of an earlier opening, so repeated Init calls do not stack timers.
  timeDispose.Dispose();
  // Fills in the time now; the first tick comes only a second later.
  CalculateResetTime();
  engine::Ref<PopupDailyShop> self(this);
  timeDispose = engine::rx::Interval(1).Subscribe([self](const std::int64_t&) {
    if (self) self->CalculateResetTime();
  });
}

void PopupDailyShop::UpdateItem() {
  auto* mode = PlayerContext::Mode();
  ShopData* shop = mode ? mode->ShopData().get() : nullptr;
  // Stands in for the list when there is no shop data, which hides the cards.
  static const std::vector<std::shared_ptr<DailyProductData>> none;
  const auto& list = shop ? shop->GetDailyDataList() : none;
  for (size_t i = 0; i < itemArr.size(); ++i) {
    ShopDailyItemComponent* card = itemArr[i].get();
    if (!card) continue;
    // Cards beyond the list are hidden, so ten records leave the last two of twelve cards off.
    // Records beyond the cards are not shown.
    const bool shown = i < list.size() && list[i];
    // Activated before Set, since switching a card off disposes the countdown that Set may start.
    card->gameObject().SetActive(shown);
    if (shown) card->Set(list[i]);
  }
}

void PopupDailyShop::CalculateResetTime() {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  const int seconds = WholeSecondsTo(mode->dailyResetTime());
  if (auto* t = timeText.get()) t->text(Kestovar::Utility::GetTimeStringFormattingShort(seconds));
}

void PopupDailyShop::Hide() {
  // Without this the one-second timer would go on updating a hidden popup.
  timeDispose.Dispose();
  UIBase::Hide();
}

void PopupDailyShop::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDailyShop",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupDailyShop>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1040, 1560};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.timeText = &SharedPopups::AddText(content, "TimeText", {300, 700}, {360, 50}, 28);
        // Three columns of four rows: the twelve slots of a day.
        for (int i = 0; i < kCards; ++i) {
          auto& card = ShopDailyItemComponent::Build(content, "Item" + std::to_string(i));
          // The remainder gives the column and the quotient the row: card 5 is in column 2 of row
          // 1, at (330, 20).
          if (auto* rt = card.gameObject().rectTransform())
            rt->anchoredPosition({-330.0f + 330.0f * (i % 3), 460.0f - 440.0f * (i / 3)});
          popup.itemArr.emplace_back(&card);
        }
      },
      true);
}
