/*
 * Shows one shop package as a card and carries out its purchase. Set fills the card from the
 * package's table row; a click then either opens PopupPackage for the same package or, when the
 * card is itself in popup mode, starts the purchase. The handler given to the shop system records
 * the purchase, updates the package queues, grants the rewards and at last runs the close action.
 * That handler can run after the card is gone, so it works from its own copies and checks the card
 * before using it.
 */
#include "heroes_shop/ShopComponentPackage.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PackageData.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ShopPackage.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackage.h"
#include "screens/HUDGoods.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

std::shared_ptr<Kestovar::ShopPackageData> Row(int idx) {
  auto table = PlayerContext::Table<Kestovar::ShopPackage>();
  return table ? table->GetData(idx) : nullptr;
}

// Grants every reward of the row at once, so that what was paid for is in the player's data before
// anything can fail; the list that follows only shows it.
void GrantAndList(const Kestovar::ShopPackageData& row) {
  const auto& types = row.reward_type();
  const auto& idxs = row.reward_idx();
  const auto& values = row.reward_value();
  // The three lists are parallel, entry k of each describing one reward. With lengths 3, 3 and 2
  // only the first two rewards are complete, so two are granted and the mismatch is logged.
  const size_t n = std::min(types.size(), std::min(idxs.size(), values.size()));
  if (n != types.size() || n != idxs.size() || n != values.size())
    engine::Debug::LogError("ShopPackage " + std::to_string(row.idx()) +
                            ": reward lists of different lengths; the common part is granted");
  std::vector<int> t(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<int> i(idxs.begin(), idxs.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<engine::BigInteger> v;
  v.reserve(n);
  auto* user = PlayerContext::UserData();
  for (size_t k = 0; k < n; ++k) {
    v.emplace_back(static_cast<long long>(values[k]));
    if (user) user->SetReward(t[k], i[k], v.back());
  }
  auto& screens = Kestovar::RewardScreens::Current();
  // The reward screen is an optional hook; without it the rewards are still granted, just not
  // listed.
  if (screens.OpenRewardInfo) screens.OpenRewardInfo(t, i, v, false);
}

}  // namespace

void ShopComponentPackage::Awake() {
  engine::Ref<ShopComponentPackage> self(this);
  if (auto* button = PurchaseBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickPurchase();
    });
}

void ShopComponentPackage::OnDestroy() {
  disposables.Dispose();
}

// Returns false when the table has no such row. By then the old rewards are hidden and the index,
// mode and close action are already replaced, while the texts and images still show the former
// package.
bool ShopComponentPackage::Set(int packageidx, bool popup, std::function<void()> close) {
  disposables.Clear();
  // All views are hidden first, since the new package may have fewer rewards than the last one.
  for (auto& view : itemRewards)
    if (auto* v = view.get()) v->gameObject().SetActive(false);
  CloseAction = std::move(close);
  packageIdx = packageidx;
  isPopup = popup;
  auto row = Row(packageIdx);
  if (!row) return false;
  Kestovar::Utility::SetActiveCheck(noadsObj.get(), row->product_id() == ShopSystem::StarterProductId);
  if (auto* t = PackageName.get()) t->text(SharedPopups::Text(row->name()));
  if (auto* t = PackageDesc.get()) t->text(SharedPopups::Text(row->desc()));
  if (auto* t = PurchasePriceText.get()) t->text(std::to_string(row->price()));
  const auto& types = row->reward_type();
  const auto& idxs = row->reward_idx();
  const auto& values = row->reward_value();
  const size_t n = std::min(types.size(), std::min(idxs.size(), values.size()));
  // Rewards beyond the available views are not drawn, though GrantAndList still grants them.
  for (size_t k = 0; k < n && k < itemRewards.size(); ++k) {
    Kestovar::ItemReward* view = itemRewards[k].get();
    if (!view) continue;
    view->gameObject().SetActive(true);
    view->Set(types[k], idxs[k], engine::BigInteger(static_cast<long long>(values[k])), false, false);
  }
  if (auto* image = bgImg.get())
    if (auto* config = Kestovar::Config::Instance())
      image->sprite(config->GetDynamicShop(row->goods_img() + (isSmall ? "_Small" : "")));
  const bool sale = row->sale_tag() > 0;
  Kestovar::Utility::SetActiveCheck(SaleObj.get(), sale);
  if (sale)
    if (auto* t = SaleText.get()) t->text(SharedPopups::Format("str_cost_sale_rate_2", row->sale_tag()));
  return true;
}

void ShopComponentPackage::OnClickPurchase() {
  if (!isPopup) {
    Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
    if (!ui) return;
    // Copied into locals because the setup function captures these values and not the card, so it
    // does not depend on the card still existing.
    engine::Ref<HUDGoods> gem = gemInfo;
    engine::Ref<HUDGoods> energy = energyInfo;
    const int idx = packageIdx;
    ui->OpenUI<PopupPackage>(
        [gem, energy, idx](PopupPackage& popup) {
          popup.GemInfo = gem;
          popup.EnergyInfo = energy;
          popup.Set(idx);
        },
        CloseAction);
    return;
  }
  Purchase();
}

void ShopComponentPackage::Purchase() {
  // The row is looked up again from packageIdx, and the handler below shares its ownership, so the
  // row stays valid however long the store takes.
  auto row = Row(packageIdx);
  if (!row) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<ShopComponentPackage> self(this);
  // A copy for the case that the card is destroyed before the handler runs; its own CloseAction
  // would be gone with it.
  std::function<void()> close = CloseAction;
  root->ShopSystem().InappPurchase(row->product_id(), row->idx(), location, [row, self, close] {
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("ui_vorel_reward_btn");
    if (auto* mode = PlayerContext::Mode())
      if (const auto& shop = mode->ShopData())
        if (auto record = shop->GetPackageData(row->idx())) record->BuyPackage();
    GameRoot* game = GameRoot::Instance();
    if (game) {
      game->ShopSystem().AssignPackage();
      // Orders count from 1 and queues from 0, so order 1 takes the front off queue 0. A row with
      // order 0 belongs to no queue.
      if (row->order() > 0)
        if (auto* queue = game->ShopSystem().GetActivePackageQueue(row->order() - 1))
          if (!queue->empty()) queue->pop_front();
    }
    GrantAndList(*row);
    // A card gone while the store answered has still granted; only its own close is left out.
    if (self && self->CloseAction) {
      // Called through a local copy, because closing may reset or destroy the card, and with it
      // the function being run.
      auto action = self->CloseAction;
      action();
    } else if (!self && close) {
      close();
    }
  });
}

// Creates the card with its parts but no package; Set must follow to fill it. PurchaseBtn has to
// be assigned before the card wakes, since Awake attaches the click handler to it.
ShopComponentPackage& ShopComponentPackage::Build(engine::GameObject& parent, const char* name) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& card = SharedPopups::AddBox(parent, name, {0, 0}, {900, 560});
  auto& bg = card.AddComponent<engine::ui::Image>();
  bg.color({0.24f, 0.22f, 0.32f, 1});
  auto& pack = card.AddComponent<ShopComponentPackage>();
  pack.bgImg = &bg;
  pack.PackageName = &SharedPopups::AddText(card, "PackageName", {0, 230}, {820, 56}, 36);
  pack.PackageDesc = &SharedPopups::AddText(card, "PackageDesc", {0, 170}, {820, 48}, 24);
  for (int k = 0; k < kRewardViews; ++k) {
    engine::GameObject& view = Kestovar::ItemReward::Build(card, "Reward" + std::to_string(k), {150, 150});
    // The first view stands at x -300 and each next one 200 further right, which leaves 50 between
    // views 150 wide.
    if (auto* rt = view.rectTransform()) rt->anchoredPosition({-300.0f + 200.0f * k, 20});
    pack.itemRewards.emplace_back(view.GetComponent<Kestovar::ItemReward>());
  }
  pack.SaleObj = &SharedPopups::AddImage(card, "SaleTag", {-360, 230}, {150, 60}).gameObject();
  pack.SaleObj->GetComponent<engine::ui::Image>()->color({0.85f, 0.2f, 0.2f, 1});
  pack.SaleText = &SharedPopups::AddText(*pack.SaleObj, "SaleText", {0, 0}, {150, 60}, 26);
  pack.noadsObj = &SharedPopups::AddBox(card, "NoAds", {360, 230}, {90, 90});
  // Hidden until Set finds the starter product in the row.
  pack.noadsObj->SetActive(false);
  pack.PurchaseBtn = &SharedPopups::AddButton(card, "PurchaseBtn", {0, -200}, {360, 110});
  pack.PurchasePriceText =
      &SharedPopups::AddText(pack.PurchaseBtn->gameObject(), "Price", {0, 0}, {340, 100}, 34);
  pack.TimeLimitObj = &SharedPopups::AddBox(card, "TimeLimit", {300, -200}, {200, 50});
  pack.TimeLimitText = &SharedPopups::AddText(*pack.TimeLimitObj, "TimeLimitText", {0, 0}, {200, 50}, 22);
  pack.TimeLimitObj->SetActive(false);
  return pack;
}
