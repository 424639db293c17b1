#include "heroes_shop/ShopSystem.h"

#include <algorithm>
#include <memory>

#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/tables/ShopDailyGoods.h"

// The draw of each slot's goods, amount and discount comes with the shop; until then a slot holds
// the first product that may fill it.
void ShopSystem::ResetDailyProduct() {
  auto* mode = Kestovar::PlayerContext::Mode();
  if (!mode || !mode->ShopData()) return;
  auto& list = mode->ShopData()->dailyDataList;
  list.clear();
  auto table = Kestovar::PlayerContext::Table<Kestovar::ShopDailyGoods>();
  const int slots = ShopData::DailySlotCount();
  for (int slot = 1; slot <= slots; ++slot) {
    int pid = 0;
    for (const auto& row : table->DataList()) {
      if (row && std::find(row->order().begin(), row->order().end(), slot) != row->order().end()) {
        pid = row->idx();
        break;
      }
    }
    list.push_back(std::make_shared<DailyProductData>(pid, false, engine::BigInteger(0), 0, 0, 0, 0));
  }
}

// The product ids of the ads-free product, the premium pass and the rolling packages come with the
// shop; until then the owned flags stay as they are.
void ShopSystem::Init() {}
