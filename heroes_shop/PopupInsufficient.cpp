/*
 * Runs the popup for a cost that cannot be paid, in one of two modes. Set handles a currency and
 * lets UpdateRecommendGoods pick a shop row for the missing amount, while SetHero shows one hero's
 * card instead. The mode lives in heroIdx, where -1 stands for a currency, and OnClickGoto reads
 * it to choose the next screen. InstallHooks has to run before the reward screens can open the
 * popup, as each of its hooks passes the matching setter to OpenUI. The balance texts are fed
 * separately, by subscriptions made in Awake.
 */
#include "heroes_shop/PopupInsufficient.h"

#include <limits>
#include <memory>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Currency.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/ShopCurrency.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/Currencyitem.h"
#include "heroes_shop/PopupEnergy.h"
#include "heroes_shop/PopupGem.h"
#include "heroes_shop/PopupShop.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
// Energy is the Material currency and gems are Cash, so UpdateRecommendGoods reads
// mode->Material() for the one and user->Cash for the other.
constexpr int kEnergy = static_cast<int>(Config::CurrencyID::Material);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
// Gives nullptr for an empty Ref, so a part the layout does not have is not dereferenced on the
// way to SetActive.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

void PopupInsufficient::Awake() {
  UIBase::Awake();
  // The listeners and subscriptions below hold this Ref and test it at each call, so a call that
  // comes after the popup is gone does nothing.
  engine::Ref<PopupInsufficient> self(this);
  auto go = [self] {
    if (self) self->OnClickGoto();
  };
  if (auto* b = GoStore.get()) b->onClick.AddListener(go);
  if (auto* b = GoStoreHero.get()) b->onClick.AddListener(go);
  if (auto* b = BuyCard.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickBuyCard();
    });
  // Both go-to buttons lead to a shop.
  for (auto* b : {GoStore.get(), GoStoreHero.get()})
    if (auto* label = b ? b->gameObject().GetComponentInChildren<engine::ui::Text>(true) : nullptr)
      label->text(SharedPopups::Text("str_hud_shop"));
  hero_gem_value_b = PlayerContext::Define("hero_gem_value_b");
  hero_gem_value_a = PlayerContext::Define("hero_gem_value_a");
  hero_gem_value_s = PlayerContext::Define("hero_gem_value_s");
  // Both balances are followed from here until OnDestroy clears disposables_, so the texts keep up
  // with a purchase made while the popup is open.
  if (auto* user = PlayerContext::UserData()) {
    user->Cash
        .Subscribe([self](int value) {
          if (self && self->cashText) self->cashText->text(std::to_string(value));
        })
        .AddTo(disposables_);
  }
  if (auto* mode = PlayerContext::Mode()) {
    mode->Material()
        .Subscribe([self](int value) {
          if (self && self->materialText) self->materialText->text(std::to_string(value));
        })
        .AddTo(disposables_);
  }
}

void PopupInsufficient::OnDestroy() {
  disposables_.Clear();
  UIBase::OnDestroy();
}

// Set and SetHero each switch the same six objects, so either can follow the other on one popup
// without parts of the earlier mode staying on. An object added to one mode needs its switch in
// both.
void PopupInsufficient::Set(int Currencyidx, int needValue) {
  SetActive(CurrencyRoot.get(), true);
  SetActive(CardRoot.get(), false);
  SetActive(ObjectOf(GoStore), true);
  SetActive(ObjectOf(GoStoreHero), false);
  SetActive(ObjectOf(BuyCard), false);
  // UpdateRecommendGoods, called last, has the final say and hides the card again when there is
  // nothing to recommend.
  SetActive(ObjectOf(cItem), true);
  auto currencies = PlayerContext::Table<Kestovar::Currency>();
  if (auto row = currencies ? currencies->GetData(Currencyidx) : nullptr)
    if (auto* text = textTitle.get()) text->text(SharedPopups::Text(row->name()));
  auto icon = ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, Currencyidx);
  for (auto& image : InscufficientImage)
    if (auto* i = image.get()) i->sprite(icon);
  sufficentCurrency = Currencyidx;
  // OnClickGoto tests heroIdx before the currency, so a hero left from an earlier SetHero would
  // send the player to PopupShop.
  heroIdx = -1;
  UpdateRecommendGoods(Currencyidx, needValue);
}

// Picks the row with the smallest grant that still covers the shortfall, or the one with the
// biggest grant when no row is enough. With 120 owned and 500 needed the shortfall is 380, and of
// rows granting 100, 400 and 1000 it takes 400. With 5000 needed the shortfall is 4880, and it
// takes 1000.
void PopupInsufficient::UpdateRecommendGoods(int currencyType, int needGoodsValue) {
  auto* user = PlayerContext::UserData();
  auto* mode = PlayerContext::Mode();
  if ((currencyType != kGem && currencyType != kEnergy) || !user || !mode) {
    SetActive(ObjectOf(cItem), false);
    return;
  }
  // Held as long long so that the subtraction below cannot overflow an int.
  const long long have = currencyType == kGem ? user->Cash.Value() : mode->Material().Value();
  // An exact match counts as enough, so the shortfall below is at least 1.
  if (have >= needGoodsValue) {
    SetActive(ObjectOf(cItem), false);
    return;
  }
  const long long shortfall = needGoodsValue - have;
  std::shared_ptr<Kestovar::ShopCurrencyData> best, largest;
  long long bestAmount = 0, largestAmount = 0;
  if (auto table = PlayerContext::Table<Kestovar::ShopCurrency>()) {
    for (const auto& row : table->DataList()) {
      if (!row || row->reward_idx() != currencyType) continue;
      // What a purchase of the row grants now, first-purchase share included exactly where the
      // card shows its badge.
      const long long amount = Currencyitem::GrantedAmount(*row);
      // The strict comparison keeps the earlier table row when two rows grant the same amount; the
      // one for largest does likewise.
      if (amount >= shortfall && (!best || amount < bestAmount)) {
        best = row;
        bestAmount = amount;
      }
      if (!largest || amount > largestAmount) {
        largest = row;
        largestAmount = amount;
      }
    }
  }
  auto pick = best ? best : largest;
  Currencyitem* card = cItem.get();
  if (!pick || !card) {
    SetActive(ObjectOf(cItem), false);
    return;
  }
  SetActive(&card->gameObject(), true);
  card->Set(pick, -1);
  engine::Ref<PopupInsufficient> self(this);
  // Buying the recommended row closes the popup, even when it was the largest row and still fell
  // short of the need.
  card->OnPurchaseSuccess = [self] {
    if (self) self->Hide();
  };
}

void PopupInsufficient::SetHero(int HeroIdx) {
  heroNeedCardCnt = 0;
  heroNeedGemCnt = std::numeric_limits<int>::max();
  // Any value but -1 puts OnClickGoto in hero mode.
  heroIdx = HeroIdx;
  SetActive(CurrencyRoot.get(), false);
  SetActive(CardRoot.get(), true);
  SetActive(ObjectOf(GoStore), false);
  SetActive(ObjectOf(GoStoreHero), true);
  SetActive(ObjectOf(BuyCard), false);
  SetActive(ObjectOf(cItem), false);
  if (auto* text = textTitle.get()) text->text(SharedPopups::Text("str_hero_card_lack_title"));
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(HeroIdx) : nullptr;
  auto* config = Config::Instance();
  // For an unknown hero the layout and title have already switched, but the card's pictures and
  // name stay as they were.
  if (!row) return;
  for (auto& image : heroCardImg)
    if (auto* i = image.get(); i && config) i->sprite(config->GetHeroCardImg(row->shop_icon()));
  if (auto* text = heroNameText.get()) text->text(SharedPopups::Text(row->name()));
  if (auto* image = heroGradeBgImg.get(); image && config)
    image->color(config->GetHeroGradeBGColor(row->grade()));
}

// A hero leads to PopupShop, energy to PopupEnergy and gems to PopupGem. With another currency, or
// without a screen manager, the click just closes the popup.
void PopupInsufficient::OnClickGoto() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (heroIdx != -1) {
    if (ui) ui->OpenUI<PopupShop>([](PopupShop& shop) { shop.Show(); });
  } else if (ui && sufficentCurrency == kEnergy) {
    ui->OpenUI<PopupEnergy>();
  } else if (ui && sufficentCurrency == kGem) {
    ui->OpenUI<PopupGem>();
  }
  Hide();
}

void PopupInsufficient::OnClickBuyCard() {
  if (!ProjectUtility::CheckCost(kCurrency, kGem, engine::BigInteger(heroNeedGemCnt), true)) return;
  auto* user = PlayerContext::UserData();
  if (!user) return;
  user->SetReward(kCurrency, kGem, engine::BigInteger(-static_cast<long long>(heroNeedGemCnt)));
  ProjectUtility::ConsumeCashLog(heroNeedGemCnt, LogCostCashType::BuyHeroCard, false);
  ProjectUtility::PlayGoodsEffect({0, 0, 0}, static_cast<int>(Config::RewardType::Hero), heroIdx,
                                  engine::BigInteger(heroNeedCardCnt), true, {}, 0, "", false, true);
  Hide();
}

void PopupInsufficient::InstallHooks(GameRoot& root) {
  auto& screens = Kestovar::RewardScreens::Current();
  // The hooks are stored outside this class, so they hold a Ref to the root and do nothing once it
  // is gone.
  engine::Ref<GameRoot> self(&root);
  screens.OpenInsufficient = [self](int currencyIdx, int needValue) {
    if (!self) return;
    self->UISystem().OpenUI<PopupInsufficient>(
        [currencyIdx, needValue](PopupInsufficient& popup) { popup.Set(currencyIdx, needValue); });
  };
  screens.OpenInsufficientHero = [self](int heroIdx) {
    if (!self) return;
    self->UISystem().OpenUI<PopupInsufficient>(
        [heroIdx](PopupInsufficient& popup) { popup.SetHero(heroIdx); });
  };
}

void PopupInsufficient::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupInsufficient",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupInsufficient>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {820, 900};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.textTitle = &SharedPopups::AddText(content, "TitleText", {0, 390}, {700, 60}, 40);
        popup.cashText = &SharedPopups::AddText(content, "CashText", {250, 320}, {200, 44}, 28);
        popup.materialText = &SharedPopups::AddText(content, "MaterialText", {-250, 320}, {200, 44}, 28);

        engine::GameObject& currencyRoot = SharedPopups::AddBox(content, "CurrencyRoot", {0, 60}, {760, 460});
        popup.CurrencyRoot = &currencyRoot;
        // Set and SetHero fill every entry of their image lists, so a layout may hold more than
        // the one picture added here.
        popup.InscufficientImage.emplace_back(
            &SharedPopups::AddImage(currencyRoot, "Icon", {0, 160}, {120, 120}));
        popup.cItem = &Currencyitem::Build(currencyRoot);

        engine::GameObject& cardRoot = SharedPopups::AddBox(content, "CardRoot", {0, 60}, {760, 460});
        popup.CardRoot = &cardRoot;
        popup.heroGradeBgImg = &SharedPopups::AddImage(cardRoot, "GradeBg", {0, 40}, {260, 360});
        popup.heroCardImg.emplace_back(&SharedPopups::AddImage(cardRoot, "HeroCard", {0, 40}, {240, 340}));
        popup.heroNameText = &SharedPopups::AddText(cardRoot, "HeroName", {0, -170}, {600, 50}, 34);
        popup.heroCardNeedCnt = &SharedPopups::AddText(cardRoot, "NeedCardCnt", {0, -220}, {600, 40}, 28);
        popup.heroBuyGemCnt = &SharedPopups::AddText(cardRoot, "BuyGemCnt", {0, -260}, {600, 40}, 28);

        popup.GoStore = &SharedPopups::AddButton(content, "GoStore", {0, -320}, {360, 100});
        // Shares its place with GoStore, which works because Set and SetHero show just one of the
        // two at a time.
        popup.GoStoreHero = &SharedPopups::AddButton(content, "GoStoreHero", {0, -320}, {360, 100});
        popup.BuyCard = &SharedPopups::AddButton(content, "BuyCard", {200, -320}, {300, 100});
        popup.BuyCard->gameObject().SetActive(false);
      },
      true);
}
