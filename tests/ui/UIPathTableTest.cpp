/*
 * Pins down the table that maps screen class names to their addresses. The rows that break the
 * naming rule or carry a flag are spelled out in kIrregular and compared one by one, and the
 * remaining pages and popups are checked against the rule itself, so a new screen with an unusual
 * address has to be added to that list. The last test covers the trait that reads the same
 * attributes from a class.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/UIAttributes.h"
#include "ui/UIPathTable.h"

using Kestovar::UIPathAttribute;
using Kestovar::UIPathTable;

namespace {

// Expected content of one table row: the class name used for the lookup, the address it must give
// and the two root flags.
struct Irregular {
  const char* className;
  const char* path;
  bool hud, world;
};

// PopupGem is here because its address ends in Gem, HUD because of its hud flag, and PageBattle
// because a page lies in the popup folder although its name matches. The three InGame rows need to
// be listed since the naming test does not compare the addresses of widgets.
const Irregular kIrregular[] = {
    {"HUD", "UI/Page/HUD", true, false},
    {"HUDLeft", "UI/Page/HUDLeft", true, false},
    {"HUDQuest", "UI/Page/HUDQuest", true, false},
    {"HudRight", "UI/Page/HUDRight", true, false},
    {"HudTowerBottom", "UI/Page/HUDTowerBottom", false, false},
    {"PageEventDim", "UI/Page/PageEventDim", false, true},
    {"PageBattle", "UI/Popup/PageBattle", false, false},
    {"PageDungeon", "UI/Popup/PageDungeon", false, false},
    {"PopupBarracksUnitList", "UI/Popup/PopupBarracksList", false, false},
    {"PopupBarracksUnitListSub", "UI/Popup/PopupBarracksListSub", false, false},
    {"PopupBattleResultFire", "UI/Popup/PageGet", false, false},
    {"PopupEnergy", "UI/Popup/Energy", false, false},
    {"PopupGem", "UI/Popup/Gem", false, false},
    {"PopupInsufficient", "UI/Popup/Insufficient", false, false},
    {"PopupOfflineReward", "UI/Popup/OfflineReward", false, false},
    {"PopupPackage", "UI/Popup/Package", false, false},
    {"PopupPackageAdFree", "UI/Popup/PackageAdsFree", false, false},
    {"PopupPackageHero", "UI/Popup/PackageHero", false, false},
    {"PopupPiggyBank", "UI/Popup/PiggyBank", false, false},
    {"PopupquestDetail", "UI/Popup/PopupQeust", false, false},
    {"PopupReview", "UI/Popup/Review", false, false},
    {"PopupShop", "UI/Popup/Shop", false, false},
    {"InGameHeroSlotAddUI", "UI/InGame/PlusSlot", false, false},
    {"InGameStoreMoneyRoot", "UI/InGame/StoreMoney", false, false},
    {"InGameUnitHpUIBig", "UI/InGame/UnitHpBig", false, false},
};

// The sets drop duplicates, so sizes equal to the row count prove that no class name and no
// address occurs twice.
TEST(UIPathTableTest, HoldsOneAddressPerClass) {
  EXPECT_EQ(UIPathTable::Rows().size(), 112u);
  std::set<std::string_view> names, paths;
  for (const auto& row : UIPathTable::Rows()) {
    names.insert(row.className);
    paths.insert(row.attribute.Path);
  }
  EXPECT_EQ(names.size(), 112u);
  EXPECT_EQ(paths.size(), 112u);
}

TEST(UIPathTableTest, TheIrregularRows) {
  for (const Irregular& row : kIrregular) {
    SCOPED_TRACE(row.className);
    const UIPathAttribute* a = UIPathTable::Find(row.className);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Path, row.path);
    EXPECT_EQ(a->Hud, row.hud);
    EXPECT_EQ(a->World, row.world);
  }
}

TEST(UIPathTableTest, EveryOtherScreenFollowsTheNamingRule) {
  int pages = 0, popups = 0, widgets = 0;
  for (const auto& row : UIPathTable::Rows()) {
    const std::string path(row.attribute.Path);
    const std::string name(row.className);
    if (path.starts_with("UI/InGame/")) {
      ++widgets;
      EXPECT_TRUE(name.starts_with("InGame")) << name;
    } else if (path.starts_with("UI/Page/")) {
      ++pages;
    } else {
      // An address outside the three known folders ends the test here instead of being counted as
      // a popup.
      ASSERT_TRUE(path.starts_with("UI/Popup/")) << path;
      ++popups;
    }
    bool irregular = false;
    // The folder counters were raised before this skip, so irregular rows count too: 14 + 80 + 18
    // = 112, the size of the table.
    for (const Irregular& i : kIrregular) irregular |= name == i.className;
    if (irregular || path.starts_with("UI/InGame/")) continue;
    EXPECT_TRUE(path == "UI/Page/" + name || path == "UI/Popup/" + name) << name << " " << path;
    EXPECT_FALSE(row.attribute.Hud) << name;
    EXPECT_FALSE(row.attribute.World) << name;
  }
  EXPECT_EQ(pages, 14);
  EXPECT_EQ(popups, 80);
  EXPECT_EQ(widgets, 18);
  EXPECT_EQ(UIPathTable::Find("PopupMessage")->Path, "UI/Popup/PopupMessage");
  EXPECT_EQ(UIPathTable::Find("NoSuchScreen"), nullptr);
}

// Declares the two static members that the trait looks for, but no event address. WithoutRow
// declares none of them and must give null addresses and depth 0 instead of failing to compile.
struct WithRow {
  static constexpr UIPathAttribute uiPath = UIPathTable::InGameBarracksToastUI;
  static constexpr Kestovar::FloatingDepthAttribute floatingDepth = UIPathTable::InGameBarracksToastUIDepth;
};
struct WithoutRow {};

TEST(UIPathTableTest, TheTraitReadsWhatAClassDeclares) {
  ASSERT_NE(Kestovar::UIAttributes<WithRow>::Path(), nullptr);
  EXPECT_EQ(Kestovar::UIAttributes<WithRow>::Path()->Path, "UI/InGame/BarracksToastUI");
  EXPECT_EQ(Kestovar::UIAttributes<WithRow>::FloatingDepth(), 1);
  EXPECT_EQ(Kestovar::UIAttributes<WithoutRow>::Path(), nullptr);
  EXPECT_EQ(Kestovar::UIAttributes<WithoutRow>::EventPath(), nullptr);
  EXPECT_EQ(Kestovar::UIAttributes<WithoutRow>::FloatingDepth(), 0);
  EXPECT_EQ(UIPathTable::InGameStoreMoneyStaticDepth.depth, 0);
}

}  // namespace
