/*
 * Decides what the shop offers and what a purchase grants, working on the player's ShopData and
 * the package and daily goods tables. Init derives the entitlements from the bought product ids
 * and restores the rolling package from the order kept in Preferences; AssignPackage moves that
 * rotation on and stores the new order. The daily shop is drawn slot by slot, and each draw looks
 * at the products already in dailyDataList, so the order of filling matters. Paid products pass
 * through InappPurchase to the store and come back to GrantPurchase when the answer is Purchased.
 * The player data is looked up again on each call, and a null root, mode or table mostly ends the
 * call quietly.
 */
#include "heroes_shop/ShopSystem.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/DailyProductData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/PackageData.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPackageExtention.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "heroes_shop/FlyADSystem.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "sdk/IStore.h"
#include "sdk/Services.h"

using Kestovar::PlayerContext;
using Kestovar::ShopDailyGoodsData;
using Kestovar::ShopPackageData;

namespace {

UserDataSystem* User() {
  GameRoot* root = GameRoot::Instance();
  return root ? &root->UserData() : nullptr;
}

// The pointer is borrowed from the current mode, so look it up per call instead of keeping it. It
// is null while there is no mode.
ShopData* Shop() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->ShopData().get() : nullptr;
}

bool Bought(const std::string& productId) {
  UserDataSystem* user = User();
  if (!user) return false;
  return std::find(user->BuyInappIds.begin(), user->BuyInappIds.end(), productId) != user->BuyInappIds.end();
}

// Its PackageData, made (start now, no purchases) when the player has none yet.
std::shared_ptr<PackageData> RecordOf(ShopData& shop, int packageIdx) {
  if (auto record = shop.GetPackageData(packageIdx)) return record;
  auto record = std::make_shared<PackageData>(packageIdx, 0, TimeSystem::GetCurTime().Ticks(), 0);
  // The list and the caller share this one object: what is later changed through curPackageData is
  // changed in packageDatas too, and the next lookup of the same idx finds it instead of adding a
  // second record.
  shop.packageDatas.push_back(record);
  return record;
}

// A row of the queues: in the rotation, unlimited or not bought yet, and the subjugation package
// only while subjugation is open.
bool Qualifies(const ShopPackageData& row) {
  if (row.order() <= 0) return false;
  if (row.limit_count() != -1 && Bought(row.product_id())) return false;
  if (row.idx() == ShopSystem::SubjugationPackageIdx &&
      !ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::OpenSubjugation))
    return false;
  return true;
}

// The rows' slot lists, keyed by slot number in ascending order, rows in table order.
using SlotRows = std::map<int, std::vector<std::shared_ptr<ShopDailyGoodsData>>>;

// A row may name several slots and then stands in each of their lists: order {1, 3} puts it under
// 1 and under 3. An entry of -1 names no slot. Since the map is sorted, callers read the highest
// slot from its last key.
SlotRows GroupBySlot(const Kestovar::ShopDailyGoods& table) {
  SlotRows slots;
  for (const auto& row : table.DataList()) {
    if (!row) continue;
    for (int slot : row->order()) {
      if (slot == -1) continue;
      slots[slot].push_back(row);
    }
  }
  return slots;
}

bool IsGoldRow(const ShopDailyGoodsData& row) {
  return row.reward_type() == 1 && row.reward_idx() == 1;
}

// Both ends can be drawn. Random::Range leaves out its upper bound, hence the + 1: {10, 30} calls
// Range(10, 31). One number means a fixed value, and an empty range gives 0.
int UniformBetween(const std::vector<int32_t>& range) {
  if (range.empty()) return 0;
  const int low = range[0];
  const int high = range.size() > 1 ? range[1] : range[0];
  return engine::Random::Range(low, high + 1);
}

}  // namespace

// These strings are sent as the "place" value of the purchase event, so changing one changes what
// analytics receives. A value outside the enum also ends up as "none".
const char* ToString(InAppPurchaseLocation location) {
  switch (location) {
    case InAppPurchaseLocation::shop:
      return "shop";
    case InAppPurchaseLocation::popup:
      return "popup";
    case InAppPurchaseLocation::hire:
      return "hire";
    case InAppPurchaseLocation::upgrade:
      return "upgrade";
    case InAppPurchaseLocation::none:
      break;
  }
  return "none";
}

// self_ holds a pointer to this object in a shared cell. Store callbacks keep a weak reference to
// the cell, not to the ShopSystem itself.
ShopSystem::ShopSystem() : self_(std::make_shared<ShopSystem*>(this)) {}

ShopSystem::~ShopSystem() {
  *self_ = nullptr;
}

void ShopSystem::Init() {
  // The entitlements are set before the shop data is looked up, so they hold even when there is no
  // mode yet and the rest of Init is skipped. Ads-free has no record of its own: owning the
  // starter product is what brings it back here.
  const bool starter = Bought(StarterProductId);
  adsFree = starter;
  IsAdsFree.Value(starter);
  premiumPass = Bought(PremiumPassProductId);
  ShopData* shop = Shop();
  if (!shop) return;
  shop->Create();

  auto table = PlayerContext::Table<Kestovar::ShopPackage>();
  if (!table) return;
  // The order of the offered package is remembered on the device through Preferences, not in
  // ShopData. With nothing stored, the rotation begins at order 1.
  const int order = engine::Preferences::GetInt(ShopPackageOrderKey, 1);
  std::shared_ptr<ShopPackageData> row;
  for (const auto& candidate : table->DataList()) {
    if (candidate && candidate->order() == order) {
      row = candidate;
      break;
    }
  }
  if (!row) {
    // The remembered order is gone from the table (a table change): the first package on sale from
    // the start of the rotation takes its place, and its order is remembered instead.
    engine::Debug::LogWarning("ShopSystem: no package of rolling order " + std::to_string(order) +
                              "; offering the first one on sale");
    row = Kestovar::ShopPackageExtention::GetNextPackage(*table, 0, *shop, TimeSystem::GetCurTime());
    if (!row) {
      // With nothing to offer, row, record and index are reset together, so the three do not
      // describe different packages. The remembered order stays as it was.
      curPackageTData.reset();
      curPackageData.reset();
      CurPackageIdx.Value(0);
      return;
    }
    engine::Preferences::SetInt(ShopPackageOrderKey, row->order());
  }
  curPackageTData = row;
  curPackageData = RecordOf(*shop, row->idx());
  CurPackageIdx.Value(curPackageData->PackageIdx);
}

void ShopSystem::AssignPackage() {
  ShopData* shop = Shop();
  auto table = PlayerContext::Table<Kestovar::ShopPackage>();
  if (!shop || !table) return;
  const int order = engine::Preferences::GetInt(ShopPackageOrderKey, 1);
  // The search starts from the order offered so far. The order of the row found is stored below,
  // so the next call continues from there and Init restores the same package after a restart. If
  // nothing is found, the present offer and the stored order stay unchanged.
  auto row = Kestovar::ShopPackageExtention::GetNextPackage(*table, order, *shop, TimeSystem::GetCurTime());
  if (!row) return;
  curPackageTData = row;
  curPackageData = RecordOf(*shop, row->idx());
  CurPackageIdx.Value(row->idx());
  engine::Preferences::SetInt(ShopPackageOrderKey, row->order());
  if (GameRoot* root = GameRoot::Instance()) {
    if (auto* entry = root->GameNotification().GetData(NotificationCategory::Package, -1, -1))
      entry->on.Value(true);
  }
}

// Rebuilds one queue from the table. Index and order differ by one: index 0 holds the packages of
// order 1. The returned reference points into ActivePackageIDList, so do not hold it across a call
// that resizes or rebuilds that list.
std::deque<int>& ShopSystem::ResetActivePackageOrder(int orderIndex) {
  static std::deque<int> none;
  ShopData* shop = Shop();
  if (!shop || orderIndex < 0) {
    // The fallback queue is static and handed out by reference, so it is emptied each time in case
    // an earlier caller put something into it.
    none.clear();
    return none;
  }
  std::vector<std::shared_ptr<ShopPackageData>> rows;
  if (auto table = PlayerContext::Table<Kestovar::ShopPackage>()) {
    for (const auto& row : table->DataList()) {
      if (row && row->order() == orderIndex + 1 && Qualifies(*row)) rows.push_back(row);
    }
  }
  // Lower priority numbers come first. The stable sort keeps rows of equal priority in table
  // order, which makes the queue the same on each rebuild.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
  auto& list = shop->ActivePackageIDList;
  // Growing the list may leave empty queues at the indices in between. GetActivePackageQueue
  // treats an empty queue as one to rebuild, so they are filled when first asked for.
  if (static_cast<int>(list.size()) <= orderIndex) list.resize(static_cast<std::size_t>(orderIndex) + 1);
  std::deque<int>& queue = list[static_cast<std::size_t>(orderIndex)];
  queue.clear();
  for (const auto& row : rows) queue.push_back(row->idx());
  return queue;
}

void ShopSystem::ResetActivePackageAll() {
  ShopData* shop = Shop();
  if (!shop) return;
  shop->ActivePackageIDList.clear();
  int highest = 0;
  if (auto table = PlayerContext::Table<Kestovar::ShopPackage>()) {
    for (const auto& row : table->DataList()) {
      if (row && Qualifies(*row)) highest = std::max(highest, row->order());
    }
  }
  // An order without qualifying rows still gets its queue, so that index + 1 stays equal to the
  // order: with rows of orders 1 and 3, three queues are made and the second is empty.
  for (int n = 0; n < highest; ++n) {
    shop->ActivePackageIDList.emplace_back();
    ResetActivePackageOrder(n);
  }
}

std::deque<int>* ShopSystem::GetActivePackageQueue(int orderIndex) {
  ShopData* shop = Shop();
  if (!shop || orderIndex < 0) return nullptr;
  // An index past the end rebuilds the whole list, so the queues of the other orders start again
  // from the table as well.
  if (orderIndex >= static_cast<int>(shop->ActivePackageIDList.size())) ResetActivePackageAll();
  // No qualifying row of that order or above: the rebuilt list stops short of it.
  if (orderIndex >= static_cast<int>(shop->ActivePackageIDList.size())) return nullptr;
  auto& queue = shop->ActivePackageIDList[static_cast<std::size_t>(orderIndex)];
  // The rebuilt queue can still be empty when no row of this order qualifies, so a non-null result
  // does not promise a package in it.
  if (queue.empty()) return &ResetActivePackageOrder(orderIndex);
  return &queue;
}

void ShopSystem::RefreshActivePackage(int orderIndex) {
  ShopData* shop = Shop();
  if (!shop) return;
  // A single queue is rebuilt only when the list already exists. On an empty list everything is
  // built, so the lower indices are filled too.
  if (!shop->ActivePackageIDList.empty())
    ResetActivePackageOrder(orderIndex);
  else
    ResetActivePackageAll();
}

engine::BigInteger ShopSystem::DailyGoldValue() {
  auto* stage = PlayerContext::Stage();
  GameRoot* root = GameRoot::Instance();
  if (!stage || !stage->FarmState || !root) return engine::BigInteger(0);
  // Both steps are whole-number arithmetic. With reward_gold_value 300 the factor is 3, and with
  // NextOrder 5 there are 4 farmers; at 200 money each the result is 200 * 4 * 3 = 2400. NextOrder
  // 1 or less gives 0.
  const int factor = root->FlyADSystem().reward_gold_value / 100;
  const int farmers = std::max(0, stage->FarmState->NextOrder - 1);
  return stage->FarmState->FarmEachMoney.Value() * engine::BigInteger(farmers) * engine::BigInteger(factor);
}

std::shared_ptr<ShopDailyGoodsData> ShopSystem::FindProduct(
    const std::vector<std::shared_ptr<ShopDailyGoodsData>>& rows) {
  if (rows.empty()) return nullptr;
  ShopData* shop = Shop();
  // A row counts as taken when a product in the day's list already carries its idx. This is why
  // ResetDailyProduct appends each product before it asks for the next.
  auto taken = [shop](const ShopDailyGoodsData& row) {
    if (!shop) return false;
    for (const auto& product : shop->dailyDataList) {
      if (product && product->pid == row.idx()) return true;
    }
    return false;
  };
  std::vector<std::shared_ptr<ShopDailyGoodsData>> order;
  // The first row decides for the whole slot: the rows of one slot are expected to share a reward
  // type.
  if (rows.front()->reward_type() != 2) {
    order = rows;
    // A uniform pick among the free rows: a shuffle, then the first free one.
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
  } else {
    // The hero rows are tried in three groups, shuffled within each: heroes lacking exactly one
    // card, then the rest, then those needing no more cards. A hero the player has no data for
    // counts as -1 and falls into the middle group.
    std::vector<std::shared_ptr<ShopDailyGoodsData>> oneShort, others, enough;
    auto* stage = PlayerContext::Stage();
    for (const auto& row : rows) {
      auto hero = stage ? stage->GetHero(row->reward_idx()) : nullptr;
      const int missing = hero ? hero->GetRequiredCardCount() : -1;
      (missing == 1 ? oneShort : missing == 0 ? enough : others).push_back(row);
    }
    for (auto* group : {&oneShort, &others, &enough}) {
      for (int i = static_cast<int>(group->size()) - 1; i > 0; --i)
        std::swap((*group)[static_cast<std::size_t>(i)],
                  (*group)[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
      order.insert(order.end(), group->begin(), group->end());
    }
  }
  for (const auto& row : order) {
    if (row && !taken(*row)) return row;
  }
  // Every row of the slot went to earlier slots: one of them is offered twice rather than none.
  engine::Debug::LogWarning("ShopSystem: every daily product of a slot is taken; repeating row " +
                            std::to_string(order.front()->idx()));
  return order.front();
}

void ShopSystem::ResetDailyProduct() {
  ShopData* shop = Shop();
  if (!shop) return;
  auto& list = shop->dailyDataList;
  // The old products go before the drawing starts; otherwise FindProduct would see them as taken.
  // A missing table therefore leaves the daily shop empty.
  list.clear();
  auto table = PlayerContext::Table<Kestovar::ShopDailyGoods>();
  if (!table) return;
  const SlotRows slots = GroupBySlot(*table);
  if (slots.empty() || slots.rbegin()->first <= 0) return;
  const int highest = slots.rbegin()->first;
  const int adViews = PlayerContext::Define("shop_daily_goods_ad_views");
  // A slot number no row names is logged and skipped without a placeholder, so a product's place
  // in the list can be lower than its slot number minus one.
  for (int slot = 1; slot <= highest; ++slot) {
    auto found = slots.find(slot);
    if (found == slots.end()) {
      engine::Debug::LogError("ShopSystem: no daily product names slot " + std::to_string(slot));
      continue;
    }
    auto row = FindProduct(found->second);
    if (!row) continue;
    auto product = std::make_shared<DailyProductData>();
    product->pid = row->idx();
    product->isBuy = false;
    product->nextAdsTime = engine::DateTime(0);
    // Only products of cost type 0 get a number of advertisement views, read from the defines
    // table; the others start at 0.
    product->adsCount = row->cost_type() == 0 ? adViews : 0;
    if (IsGoldRow(*row)) {
      product->value = DailyGoldValue();
      product->price = row->cost_value() / 1000;
      product->discount = 0;
    } else {
      product->discount = UniformBetween(row->discount_rate());
      const int value = UniformBetween(row->reward_value());
      product->value = engine::BigInteger(value);
      // cost_value is the price of a thousand units. For 50 units at 3000 the base is 50 * 3000 /
      // 1000 = 150, and a 20 percent discount makes it 120, rounded to a whole number. The product
      // is taken in 64 bits, so the multiplication does not overflow an int.
      const long long base = static_cast<long long>(value) * row->cost_value() / 1000;
      const float price = static_cast<float>(base) * (1.0f - static_cast<float>(product->discount) / 100.0f);
      product->price = engine::Mathf::RoundToInt(price);
    }
    list.push_back(std::move(product));
  }
}

void ShopSystem::ResetDailyGemProduct() {
  ShopData* shop = Shop();
  auto table = PlayerContext::Table<Kestovar::ShopDailyGoods>();
  if (!shop || !table) return;
  std::vector<std::shared_ptr<ShopDailyGoodsData>> rows;
  for (const auto& row : table->DataList()) {
    // Only rows whose first slot entry is the resettable slot take part; a row that names it later
    // in its list is left out of this draw.
    if (row && !row->order().empty() && row->order().front() == ShopDailyResettableOrder) rows.push_back(row);
  }
  if (rows.empty()) return;
  auto row = rows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
  auto product = std::make_shared<DailyProductData>();
  product->pid = row->idx();
  product->nextAdsTime = engine::DateTime(0);
  if (row->idx() == DailyGoldProductID) {
    product->value = DailyGoldValue();
    product->price = static_cast<int>(row->cost_value() * 0.001);
  } else {
    const auto& range = row->reward_value();
    const int low = range.empty() ? 0 : range[0];
    const int high = range.size() > 1 ? range[1] : low;
    const double r = engine::Random::value();
    // Scales the random number over the range and cuts the fraction: for 10 to 14 and r = 0.5 this
    // is 0.5 * 5 + 10 = 12.5, so 12.
    const long long amount = static_cast<long long>(r * (high + 1 - low) + low);
    product->value = engine::BigInteger(amount);
    product->price = static_cast<int>(row->cost_value() * amount * 0.001);
  }
  // The product of the resettable slot is the one replaced: the list holds one product per slot
  // number the rows name, in slot order, so its place is the count of named slots below it.
  const SlotRows slots = GroupBySlot(*table);
  // With slots 1, 2 and 3 named the place is 2, the third product; with only 1 and 3 named it is
  // 1. This must match the way ResetDailyProduct skips unnamed slots, so change the two together.
  std::size_t place = 0;
  for (const auto& [slot, slotRows] : slots) {
    if (slot >= 1 && slot < ShopDailyResettableOrder) ++place;
  }
  if (place < shop->dailyDataList.size())
    shop->dailyDataList[place] = std::move(product);
  else
    engine::Debug::LogWarning("ShopSystem: the daily shop holds no product of the resettable slot");
}

bool ShopSystem::IsBuyDailyProduct(int pid) const {
  ShopData* shop = Shop();
  if (!shop) return false;
  for (const auto& product : shop->dailyDataList) {
    if (product && product->pid == pid) return product->isBuy;
  }
  return false;
}

std::shared_ptr<ItemData> ShopSystem::GetUserItemData(int itemId) const {
  auto* mode = PlayerContext::Mode();
  if (!mode) return nullptr;
  for (const auto& item : mode->ItemData()) {
    if (item && item->ItemID == itemId) return item;
  }
  return nullptr;
}

void ShopSystem::ResetADCardtime() {
  if (ShopData* shop = Shop()) shop->AdCreateTime = TimeSystem::GetCurTime();
}

// Turning the pass off also removes its product id, or the next Init would turn it on again.
// Turning it on sets just the flag; the id is recorded by GrantPurchase. Nothing is saved here.
void ShopSystem::SetPremiumPass(bool value) {
  premiumPass = value;
  if (value) return;
  if (UserDataSystem* user = User()) {
    auto& ids = user->BuyInappIds;
    ids.erase(std::remove(ids.begin(), ids.end(), std::string(PremiumPassProductId)), ids.end());
  }
}

void ShopSystem::SetADFree(bool value) {
  adsFree = value;
  IsAdsFree.Value(value);
}

void ShopSystem::AddADCount() {
  if (IsAdsFree.Value() || cur_vip_ad_count < vip_icon_ad_count) return;
  vipStartTime = TimeSystem::GetCurTime();
  cur_vip_ad_count = 0;
}

void ShopSystem::InappPurchase(const std::string& product_id, int itemIdx, InAppPurchaseLocation location,
                               std::function<void()> OnSuccess, std::function<void()> OnFailure) {
  if (pending_) {
    engine::Debug::LogWarning("ShopSystem: purchase of " + product_id + " refused; another one waits");
    if (OnFailure) OnFailure();
    return;
  }
  curLocation = location;
  GameRoot* root = GameRoot::Instance();
  if (root) {
    auto* stage = PlayerContext::Stage();
    auto last = stage ? stage->GetLastPlayMainStage() : nullptr;
    const int stageNum = last ? last->stageNum : 1;
    root->PluginSystem().AnalyticsProp().AllEvent(
        IngameEventType::None, "m_purchase_begin",
        {KvParameter("stage", stageNum), KvParameter("idx", itemIdx),
         KvParameter("place", std::string(ToString(location)))});
  }
  // Set before the store is called, because an answer given during that call clears it again; set
  // afterwards, it would stay on and block later purchases.
  pending_ = true;
  std::weak_ptr<ShopSystem*> weak = self_;
  // The callback owns copies of the id and both handlers, since the answer may come after this
  // call has returned and its arguments are gone.
  sdk::Services::Store().Purchase(product_id, [weak, product_id, OnSuccess = std::move(OnSuccess),
                                               OnFailure = std::move(OnFailure)](sdk::PurchaseStatus status) {
    auto self = weak.lock();
    // The weak reference is expired or the cell is null once the system is destroyed. The answer
    // is then dropped and neither handler runs.
    if (!self || !*self) return;
    ShopSystem& shop = **self;
    // Cleared before the handlers run, so that they can start another purchase themselves.
    shop.pending_ = false;
    if (status != sdk::PurchaseStatus::Purchased) {
      engine::Debug::Log("ShopSystem: purchase of " + product_id + " not completed; nothing granted");
      if (OnFailure) OnFailure();
      return;
    }
    shop.GrantPurchase(product_id, OnSuccess);
  });
}

void ShopSystem::GrantPurchase(const std::string& productId, const std::function<void()>& onSuccess) {
  UserDataSystem* user = User();
  // The id is recorded once, however often the product is bought, and before onSuccess, which can
  // therefore already find it in the list. The save comes last so that it includes what onSuccess
  // granted.
  if (user && !Bought(productId)) user->BuyInappIds.push_back(productId);
  if (productId == StarterProductId) SetADFree(true);
  if (onSuccess) onSuccess();
  if (user) user->Save(true);
}
