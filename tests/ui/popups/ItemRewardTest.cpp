#include "ui/popups/ItemReward.h"

#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/tables/Currency.h"
#include "data/tables/Item.h"
#include "data/tables/Potion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemInfo.h"
#include "ui/popups/PopupItemInfoHero.h"

namespace {

using Kestovar::ItemReward;
using Kestovar::PopupItemInfo;
using Kestovar::PopupItemInfoHero;

class ItemRewardTest : public SharedPopupsFixture {
 protected:
  ItemRewardTest() {
    Text("item_potion_s", "Small potion");
    Text("item_potion_s_desc", "Heals in {0} min");
    Text("item_ticket", "Skip ticket");
    Text("item_ticket_desc", "Clears at {0}%");
    Item(301, "item_potion_s", "item_potion_s_desc");
    Item(401, "item_ticket", "item_ticket_desc");
    auto potion = std::make_shared<Kestovar::PotionData>();
    potion->idx(301);
    potion->recovery_time(1830);
    AddRow<Kestovar::Potion>(potion, "301");
    Define("subjugation_clearing_sp_rate", 80);
  }
  void Item(int idx, const std::string& name, const std::string& desc) {
    auto row = std::make_shared<Kestovar::ItemData>();
    row->idx(idx);
    row->name(name);
    row->desc(desc);
    AddRow<Kestovar::Item>(row, std::to_string(idx));
  }
  // The first icon of a shown reward list.
  ItemReward& Icon(int type, int idx) {
    auto* list = Open<Kestovar::PopupGetRewardInfo>(
        [=](Kestovar::PopupGetRewardInfo& p) { p.Init(type, idx, engine::BigInteger(1), false); });
    h.StepSeconds(0.6);
    return *list->itemList[0];
  }
};

TEST_F(ItemRewardTest, AmountTextIsShortMoneyForGoldAndTorchesElseTheCount) {
  struct Case {
    int type, idx;
    long long value;
    std::string expected;
  };
  const std::string money = "x" + Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1234567));
  for (const Case& c : {Case{1, 1, 1234567, money}, Case{3, 1, 1234567, money}, Case{1, 3, 1234567, "x1234567"},
                        Case{2, 1, 1234567, "x1234567"}, Case{3, 301, 5, "x5"}}) {
    SCOPED_TRACE(c.type * 1000 + c.idx);
    EXPECT_EQ(ItemReward::AmountText(c.type, c.idx, engine::BigInteger(c.value)), c.expected);
  }
}

TEST_F(ItemRewardTest, ATapOpensTheItemDescription) {
  ItemReward& icon = Icon(3, 301);
  h.Tap(*icon.infoBtn);
  h.Step();
  auto* info = ui.GetUI<PopupItemInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject().activeSelf());
  EXPECT_EQ(info->nameText->text(), "Small potion");
}

TEST_F(ItemRewardTest, ALockedIconIgnoresTapsAndAnOwnersActionReplacesTheDescription) {
  ItemReward& icon = Icon(3, 301);
  int taps = 0;
  icon.OnClickEvent = [&] { ++taps; };
  icon.SetLock(true);
  icon.infoBtn->onClick.Invoke();
  EXPECT_EQ(taps, 0);
  icon.SetLock(false);
  icon.infoBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(ui.GetUI<PopupItemInfo>(), nullptr);
}

TEST_F(ItemRewardTest, AHeroIconOpensTheHeroDescription) {
  Text("hero_name_7", "Aria");
  Hero(7, 3, "hero_name_7");
  ItemReward& icon = Icon(2, 7);
  icon.infoBtn->onClick.Invoke();
  h.Step();
  auto* info = ui.GetUI<Kestovar::PopupItemInfoHero>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nameText->text(), "Aria");
  EXPECT_EQ(ui.GetUI<PopupItemInfo>(), nullptr);
}

TEST_F(ItemRewardTest, ItemDescriptionsFillPotionMinutesAndTheTicketRate) {
  PopupItemInfo* info = Open<PopupItemInfo>([](PopupItemInfo& p) { p.Init(3, 301); });
  EXPECT_EQ(info->descText->text(), "Heals in 30 min");
  info->Init(3, 401);
  EXPECT_EQ(info->nameText->text(), "Skip ticket");
  EXPECT_EQ(info->descText->text(), "Clears at 80%");
  // A missing row leaves the popup as it was.
  info->Init(3, 999);
  info->Init(1, 77);
  info->Init(5, 1);
  EXPECT_EQ(info->nameText->text(), "Skip ticket");
  EXPECT_EQ(info->descText->text(), "Clears at 80%");
}

TEST_F(ItemRewardTest, CurrencyDescriptionsShowTheirRow) {
  Text("currency_gem", "Gem");
  Text("currency_gem_desc", "Buys the rare things");
  auto gem = std::make_shared<Kestovar::CurrencyData>();
  gem->idx(2);
  gem->name("currency_gem");
  gem->desc("currency_gem_desc");
  AddRow<Kestovar::Currency>(gem, "2");
  PopupItemInfo* info = Open<PopupItemInfo>([](PopupItemInfo& p) { p.Init(1, 2); });
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nameText->text(), "Gem");
  EXPECT_EQ(info->descText->text(), "Buys the rare things");
}

TEST_F(ItemRewardTest, TheHeroDescriptionShowsTheGradeAndAMissingHeroLeavesItAsItWas) {
  Text("hero_name_7", "Aria");
  Text("str_manager_grade3", "Unique");
  Hero(7, static_cast<int>(Kestovar::Config::HeroGrade::Unique), "hero_name_7");
  PopupItemInfoHero* info = Open<PopupItemInfoHero>([](PopupItemInfoHero& p) { p.Init(7); });
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nameText->text(), "Aria");
  EXPECT_NE(info->descText->text().find("Unique"), std::string::npos);
  const std::string grade = info->descText->text();
  const int warnings = h.CountLogs(engine::LogType::Warning);
  info->Init(99);
  EXPECT_EQ(info->nameText->text(), "Aria");
  EXPECT_EQ(info->descText->text(), grade);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), warnings + 1);
}

}  // namespace
