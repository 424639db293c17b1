/*
 * Gives shop tests short builders for table rows and player records, so that a test states just
 * the values it cares about. Rows go in through AddRow, keyed by their idx as text, while
 * purchases and cleared stages are written straight into the player's data. A test normally adds
 * its rows, calls the shop system and then steps h, since a purchase has no result until a later
 * frame.
 */
#pragma once
// PlayerFixture with an engine that runs frames (the store answers on a later frame), the scripted
// platform clients behind the services, and helpers for the shop's tables.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/player/PackageData.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopPackage.h"
#include "engine/testing/Harness.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "sdk/Settings.h"
#include "sdk/testing/ScriptedSdk.h"
#include "sdk/testing/ScriptedStore.h"
#include "tests/support/PlayerFixture.h"

class ShopFixture : public PlayerFixture {
 protected:
  // The members are already built when this body runs, so scripted can be installed here, before a
  // test makes its first purchase.
  ShopFixture() { scripted.Install(sdk::Settings::Load()); }

  ShopSystem& shopSystem() { return root.ShopSystem(); }
  ShopData& shop() { return *mode().ShopData(); }
  sdk::testing::ScriptedStore& store() { return scripted.store(); }

  std::shared_ptr<Kestovar::ShopPackageData> Package(int idx, int order, int priority = 0, int limit = 1,
                                                     const std::string& productId = "") {
    auto row = std::make_shared<Kestovar::ShopPackageData>();
    row->idx(idx);
    row->order(order);
    row->priority(priority);
    row->limit_count(limit);
    // An empty id becomes one of its own, such as pkg_10001, so packages do not share a product by
    // accident.
    row->product_id(productId.empty() ? "pkg_" + std::to_string(idx) : productId);
    return AddRow<Kestovar::ShopPackage>(row, std::to_string(idx));
  }
  // The package's record, bought `count` times.
  void Bought(int idx, int count) {
    // An existing record is reused, so a second call sets the count and does not add to it.
    auto record = shop().GetPackageData(idx);
    if (!record) {
      record = std::make_shared<PackageData>(idx, 0, 0, 0);
      shop().packageDatas.push_back(record);
    }
    // The count is held in two places, and both are set so that they agree.
    record->BuyCount = count;
    record->BuyCntProperty.Value(count);
  }
  // The slots are the places in the daily list that the product may fill. A costType of 0 makes it
  // paid by watching ads.
  std::shared_ptr<Kestovar::ShopDailyGoodsData> Goods(int idx, std::vector<int32_t> slots, int rewardType = 3,
                                                      int rewardIdx = 1, std::vector<int32_t> value = {1, 1},
                                                      int costType = 1, int cost = 1000,
                                                      std::vector<int32_t> discount = {}) {
    auto row = std::make_shared<Kestovar::ShopDailyGoodsData>();
    row->idx(idx);
    row->order(std::move(slots));
    row->reward_type(rewardType);
    row->reward_idx(rewardIdx);
    row->reward_value(std::move(value));
    row->cost_type(costType);
    row->cost_value(cost);
    row->discount_rate(std::move(discount));
    return AddRow<Kestovar::ShopDailyGoods>(row, std::to_string(idx));
  }
  // Content idx opened by clearing main stage 1.
  void OpenContent(int idx) {
    auto open = std::make_shared<Kestovar::ContentsOpenData>();
    open->idx(idx);
    open->stage(1);
    open->value(0);
    AddRow<Kestovar::ContentsOpen>(open, std::to_string(idx));
    stage().stageState.Add({1, -1}, std::make_shared<StageClearData>(1, -1, true, 0));
  }
  // Looks on disk, so a test can tell whether a save has really been written.
  bool SaveFileExists() { return std::filesystem::exists(user().GetSaveFilePath()); }

  // Declared before scripted, so it is built first and destroyed after it.
  engine::testing::Harness h;
  sdk::testing::ScriptedSdk scripted;
};
