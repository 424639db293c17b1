/*
 * Checks the farm with the shipped assets and tables, first as a built object and then in a
 * running game. The first test builds the stage from a catalog without booting and compares the
 * sizes of the farm's lists with the table rows. The second needs a save, so a helper boots one
 * GameHarness, edits the player's records in place and writes them. Its harness goes out of scope
 * before the next one is made, because both reach the game through the static GameRoot. The second
 * harness gets the save file in its own data folder before it boots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/AttendanceData.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Text.h"
#include "progression/DailyContentsSystem.h"
#include "screens/HUDBottom.h"
#include "tests/support/GameHarness.h"
#include "ui/UISystem.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameFarmer.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/ItemCardButtonFarm.h"
#include "village/PopupFarmUpgrade.h"

// The farm as the game ships it: its scene data against the shipped tables, and a returning
// player's farm in the booted village.

namespace {

// Options come in by value, so a caller's own struct is left as it was. Whatever registerAssets
// held before is replaced; the other fields pass through.
engine::testing::HarnessOptions Shipped(engine::testing::HarnessOptions options = {}) {
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  return options;
}

// There is no null check, so this may be called only while a booted harness keeps the root alive.
GameRoot& Root() {
  return *GameRoot::Instance();
}

TEST(ShippedFarmTest, TheFarmHasALookForEveryEraASpotForEveryFarmerAndAModelPerEra) {
  engine::testing::Harness h;
  GameStart::RegisterAssets(h.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables->Load();
  auto eras = tables->GetTable<Kestovar::Era>();
  auto farmers = tables->GetTable<Kestovar::Farm>();
  // The back() call below needs at least one farm row, hence the stop on an empty list.
  ASSERT_TRUE(eras && farmers && !farmers->DataList().empty());
  // Takes the order of the last row as the number of farmers, which relies on the last row having
  // the highest order.
  const auto mostFarmers = static_cast<size_t>(farmers->DataList().back()->order());
  auto object = h.catalog().BuildNow("StageBG_01", nullptr);
  InGameBarracksFarm* farm = object->GetComponent<InGameStage>()->BarracksFarm();
  ASSERT_NE(farm, nullptr);
  EXPECT_GE(farm->eraObject.size(), eras->DataList().size());
  EXPECT_GE(farm->baseTrans.size(), mostFarmers);
  // The bounds form a chain: at least one base per farmer, and at least one farming point per
  // base.
  EXPECT_GE(farm->farmingPoint.size(), farm->baseTrans.size());
  EXPECT_FALSE(farm->treasurePointList.empty());
  EXPECT_FALSE(farm->treasureFarmerPointList.empty());
  for (const auto& row : eras->DataList()) {
    // Pads the index to two digits: idx 3 gives Unit_W_Miner_03 and idx 12 gives Unit_W_Miner_12.
    const std::string model =
        "Unit_W_Miner_" + std::string(row->idx() < 10 ? "0" : "") + std::to_string(row->idx());
    EXPECT_TRUE(h.catalog().Has(model)) << model;
  }
  EXPECT_TRUE(h.catalog().Has("InGameFarmer"));
}

// A first start leaves a save; the player has then played past the tutorials and hired two farmers.
std::string SaveWithTwoFarmers() {
  engine::testing::HarnessOptions options = Shipped();
  // The returned path is used after this harness is gone, so its folder has to outlive it. The
  // caller removes the folder.
  options.keepDataFolder = true;
  GameHarness first(options);
  first.loadComplete = [] { return GameRoot::LoadComplete; };
  EXPECT_TRUE(first.BootToLoadComplete());
  UserDataSystem& user = Root().UserData();
  for (const char* key : {"1", "2", "3", "4", "5", "9", "11", "review"}) user.Tutorial.push_back(key);
  FarmData& farm = *user.CurMode->StageData()->FarmState;
  // The order is kept both as a plain field and as a property, and both are set alike. It names
  // the next farmer for sale, so 3 means that farmers 1 and 2 are hired.
  farm.NextOrder = 3;
  farm.NextOrderProperty.Value(3);
  // Today's reset has run and the day's attendance is collected: the launch opens no attendance popup.
  Root().DailyContentsSystem().CheckDailyRefresh();
  AttendanceData& attendance = *user.CurMode->AttendanceData();
  // Days count from 1 up to and including attCount, and each has two reward flags to set.
  for (int day = 1; day <= attendance.attCount; ++day) {
    attendance.SetRewarded(day, true);
    attendance.SetRewarded(day, false);
  }
  user.Save(true);
  return user.GetSaveFilePath();
}

TEST(ShippedFarmTest, AReturningPlayersFarmersWalkAndPayAndATapOnTheFarmSellsTheNextOne) {
  const std::string saved = SaveWithTwoFarmers();
  GameHarness h(Shipped());
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  // The file keeps its name, so the game finds it where it would look for its own save. The copy
  // must be in place before the boot.
  std::filesystem::copy_file(saved, h.dataFolder() + "/" + std::filesystem::path(saved).filename().string());
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
  ASSERT_TRUE(h.BootToLoadComplete());
  InGameBarracksFarm* farm = nullptr;
  // The condition also fills in farm, starting again from the village on each try because the
  // village or its stage may not exist yet. On success farm points at the farm with both saved
  // farmers.
  ASSERT_TRUE(h.StepUntil(
      [&] {
        InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
        farm = village && village->curInGameStage ? village->curInGameStage->BarracksFarm() : nullptr;
        return farm && farm->farmerList.size() == 2;
      },
      10));
  // A trip is 20 s with the shipped tuning: the gold comes home within one and a start wait.
  IUserDataMode& mode = *Root().UserData().CurMode;
  const engine::BigInteger gold = mode.Money().Value();
  ASSERT_TRUE(h.StepUntil([&] { return mode.Money().Value() > gold; }, 25));
  EXPECT_GT(farm->farmEachMoney, engine::BigInteger(0));
  // The farm page points the camera at the farm; a tap on the building opens its popup.
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  bottom->ChangePage(1, false);
  h.StepSeconds(2);
  InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  // The tap is aimed by projecting the farm through the village camera. The two seconds before it
  // let the camera arrive; projecting earlier would give a point the farm has since left.
  const engine::Vector3 at = village->MainCamera()->WorldToScreenPoint(farm->transform().position());
  // Nothing of the interface lies over the farm: the tap goes to the world.
  EXPECT_FALSE(h.TapScreen({at.x, at.y}));
  ASSERT_TRUE(
      h.StepUntil([&] { return farm->upPopup && farm->upPopup->gameObject().activeInHierarchy(); }, 3));
  ItemCardButtonFarm& card = *farm->upPopup->itemList[0];
  // Two farmers hired, which agrees with the saved NextOrder of 3.
  EXPECT_EQ(card.levelText->text(), "2/10");
  mode.Material().Value(1000);
  const int energy = mode.Material().Value();
  // Both numbers are read before the press, since the purchase changes the material and moves the
  // card on to another farmer.
  const int price = card.price;
  EXPECT_GT(price, 0);
  card.OnClickCard();
  EXPECT_EQ(mode.Material().Value(), energy - price);
  // The payment shows at once, but the new farmer may take some frames to appear, so the list is
  // waited for.
  ASSERT_TRUE(h.StepUntil([&] { return farm->farmerList.size() == 3; }, 3));
  EXPECT_EQ(mode.StageData()->FarmState->NextOrder, 4);
}

}  // namespace
