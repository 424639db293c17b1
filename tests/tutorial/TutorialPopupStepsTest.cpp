/*
 * Starts one tutorial step at a time in a prepared scene and checks which popup it opens or closes
 * and what ends it: the popup's show, its next hide, a delay, or nothing at all. The fixture adds
 * shop packages, sold-out records and a popup without animation to what SceneStepBed offers. A
 * test prepares its data first, calls Run, advances time through h and reads the outcome with
 * Finished and ui(). Where a test runs a second step, Skip and InitTuto("2") come in between, so
 * that the map can start again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "data/player/PackageData.h"
#include "data/player/ShopData.h"
#include "data/tables/ShopPackage.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroList.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HudRight.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntitiyAdsFreeOpen.h"
#include "tutorial/TutorialEntitiyPackageOpen.h"
#include "tutorial/TutorialEntityCloseAllPopup.h"
#include "tutorial/TutorialEntityClosePopup.h"
#include "tutorial/TutorialEntityOpenPopup.h"
#include "tutorial/TutorialEntityOpenUpgrade.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "village/PopupBarracksUpgrade.h"

// The steps that open and close popups and wait on them.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;
using Kestovar::UIBase;
using Kind = TutorialEntityOpenPopup::UIBaseType;

class TutorialPopupStepsTest : public SceneStepBed {
 protected:
  // The result popup as a screen without a show animation: its show ends inside its activation.
  void StillResultPopup() {
    // Registered under the path the popup is loaded from, so this has to run before the step opens
    // it.
    h.catalog().RegisterTemplate(
        std::string(PopupBattleResult::uiPath.Path), "PopupBattleResult",
        [](engine::GameObject& root) {
          auto& popup = root.AddComponent<PopupBattleResult>();
          Kestovar::PopupTemplateBuilder::Options options;
          options.animated = false;
          Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        },
        true);
  }
  std::shared_ptr<Kestovar::ShopPackageData> Package(int idx, int order) {
    auto row = std::make_shared<Kestovar::ShopPackageData>();
    row->idx(idx);
    row->order(order);
    // With a limit of 1, the single record that SoldOut adds is enough to take the package off
    // sale.
    row->limit_count(1);
    row->product_id("pkg_" + std::to_string(idx));
    return AddRow<Kestovar::ShopPackage>(row, std::to_string(idx));
  }
  void SoldOut(int idx) {
    mode().ShopData()->packageDatas.push_back(std::make_shared<PackageData>(idx, 0, 0, 1));
  }
  // Null counts as not showing. This reads the active flag and not the show phase, so tests let a
  // second pass after a close before they expect false.
  bool Showing(UIBase* popup) { return popup && popup->gameObject().activeSelf(); }
};

// ---- opening a popup

TEST_F(TutorialPopupStepsTest, ThePickerAndTheHeroInformationGetTheStepsValues) {
  Hero(10101, 1);
  Text("str_hero_10101", "Ayla");
  // The name column holds a text key, not the name itself, so finding "Ayla" in the popup proves
  // both the hero and the text lookup.
  tables->GetTable<Kestovar::HeroBasic>()->GetData(10101)->name("str_hero_10101");
  Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) {
    s.uiBaseType = Kind::PopupHeroChoice;
    s.initValue1 = 2;
    s.initValue2 = 10101;
  });
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupHeroChoice>() != nullptr; }, 2));
  EXPECT_EQ(ui().GetUI<PopupHeroChoice>()->selectedSlot, 2);
  EXPECT_EQ(ui().GetUI<PopupHeroChoice>()->heroIdx, 10101);
  ASSERT_TRUE(h.StepUntil([&] { return Finished(); }, 3)) << "ends when the show completes";
  Skip();
  root.TutorialSystem().InitTuto("2");

  // The init values mean something different for each popup: here initValue1 is the hero, while
  // the picker above took it as the slot and read the hero from initValue2.
  Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) {
    s.uiBaseType = Kind::PopupHeroInfo;
    s.initValue1 = 10101;
  });
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupHeroInfo>() != nullptr; }, 2));
  ASSERT_TRUE(ui().GetUI<PopupHeroInfo>()->heroInfo);
  EXPECT_EQ(ui().GetUI<PopupHeroInfo>()->heroInfo->nameText->text(), "Ayla");
}

TEST_F(TutorialPopupStepsTest, ACachedPopupIsSetUpAtOnceAndEndsTheStepWhenItsShowCompletes) {
  // Opening and closing it once leaves the instance in the cache, so the step's open finds it
  // without a load.
  PopupHeroList& list = Open<PopupHeroList>();
  Close(list);
  auto* step =
      Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = Kind::PopupHeroList; });
  ASSERT_NE(step, nullptr);
  // No waiting between Run and this check, unlike the tests that open a popup for the first time.
  EXPECT_EQ(step->uiBase.get(), &list) << "set up inside the open";
  EXPECT_FALSE(Finished());
  ASSERT_TRUE(h.StepUntil([&] { return list.showPhase() == UIBase::ShowPhase::Shown; }, 3));
  h.Step();
  EXPECT_TRUE(Finished());
  // The step's wait on the show has to add to the manager's callback; replacing it would leave the
  // back button off.
  EXPECT_TRUE(ui().backButtonEnable) << "the manager's own show-after hook still ran";
}

TEST_F(TutorialPopupStepsTest, WithShowWaitOffTheOpenEndsAtTheNextHide) {
  Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) {
    s.uiBaseType = Kind::PopupBattleInfo;
    s.showWait = false;
  });
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleInfo>() != nullptr; }, 2));
  // Two seconds let the show complete, which proves that only the hide further down ends the step.
  h.StepSeconds(2);
  EXPECT_FALSE(Finished());
  Close(*ui().GetUI<PopupBattleInfo>());
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialPopupStepsTest, AnUncachedPopupTheStepWaitsOnIsStillReleasedAfterItsHide) {
  ui().cacheMode = false;
  Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) {
    s.uiBaseType = Kind::PopupBattleInfo;
    s.showWait = false;
  });
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleInfo>() != nullptr; }, 2));
  // This reference turns false once the object is destroyed, so the release can be checked without
  // touching a dead pointer.
  engine::Ref<engine::GameObject> popup(&ui().GetUI<PopupBattleInfo>()->gameObject());
  h.StepSeconds(1);
  Close(*popup->GetComponent<PopupBattleInfo>());
  h.Step();
  EXPECT_TRUE(Finished());
  h.StepSeconds(3.5);
  EXPECT_FALSE(popup) << "released three seconds after its hide";
}

TEST_F(TutorialPopupStepsTest, APopupWhoseShowEndsInsideTheOpenEndsTheStep) {
  // The show is over before control returns from the open, so a step that began to listen only
  // afterwards would wait for good.
  StillResultPopup();
  Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = Kind::PopupBattleResult; });
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleResult>() != nullptr; }, 2));
  h.Step();
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(ui().backButtonEnable);
}

TEST_F(TutorialPopupStepsTest, AKindOutsideTheListOpensNothing) {
  // The value 5 matches no popup kind, so there is no show or hide that could end the step.
  Run<TutorialEntityOpenPopup>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = static_cast<Kind>(5); });
  h.StepSeconds(1);
  EXPECT_EQ(ui().GetOpenPopupLastUI(), nullptr);
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(MapObject()->GetComponent<TutorialMap>()->skipBtn->gameObject().activeSelf())
      << "a step nothing can end offers the skip";
}

// ---- the village page's buttons

TEST_F(TutorialPopupStepsTest, TheUpgradeButtonStepWaitsItsDelayInGameTime) {
  Run<TutorialEntityOpenUpgrade>([](TutorialMapBuilder&, auto& s) { s.delay = 0; });
  EXPECT_TRUE(Finished()) << "no delay";
  Skip();
  root.TutorialSystem().InitTuto("2");

  h.SetTimeScale(0);
  h.Step();
  Run<TutorialEntityOpenUpgrade>([](TutorialMapBuilder&, auto& s) { s.delay = 1; });
  // Three seconds at scale 0 add no game time, so the delay of 1 has not moved; the 1.1 s at scale
  // 1 then complete it.
  h.StepSeconds(3);
  EXPECT_FALSE(Finished()) << "game time stands still";
  h.SetTimeScale(1);
  h.StepSeconds(1.1);
  EXPECT_TRUE(Finished());
}

// ---- offers

TEST_F(TutorialPopupStepsTest, TheAdFreeOfferEndsTheStepWhenItNextFinishesHiding) {
  // Loaded before Run because the step switches on a button of this HUD.
  HudRight* right = Load<HudRight>();
  ASSERT_NE(right, nullptr);
  Run<TutorialEntitiyAdsFreeOpen>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupPackageAdFree>() != nullptr; }, 2));
  EXPECT_TRUE(right->adFreeBtn->gameObject().activeSelf());
  h.StepSeconds(2);
  EXPECT_FALSE(Finished());
  Close(*ui().GetUI<PopupPackageAdFree>());
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialPopupStepsTest, ThePackageStepOffersTheFirstOnSaleAndMarksTheCurrentOrder) {
  // Packages 101 to 104 get orders 1 to 4. With 101 sold out, the first on sale is 102, so the
  // stored order is 2.
  for (int order = 1; order <= 4; ++order) Package(100 + order, order);
  SoldOut(101);
  PopupBattleInfo& info = Open<PopupBattleInfo>();
  std::vector<engine::Ref<engine::GameObject>> icons;
  Run<TutorialEntitiyPackageOpen>([&](TutorialMapBuilder& map, TutorialEntitiyPackageOpen& s) {
    for (int i = 0; i < 4; ++i) {
      auto icon = engine::GameObject::CreateUI("Icon" + std::to_string(i), &map.root().transform());
      s.packageIcons.emplace_back(icon.get());
    }
  });
  // Copied while the step is still in its map; the icons are checked only after the step has
  // ended.
  for (const auto& icon : MapObject()->GetComponentInChildren<TutorialEntitiyPackageOpen>(true)->packageIcons)
    icons.push_back(icon);
  EXPECT_NE(info.showPhase(), UIBase::ShowPhase::Shown) << "every popup put away";
  EXPECT_EQ(engine::Preferences::GetInt(ShopSystem::ShopPackageOrderKey, 0), 2);
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupPackage>() != nullptr; }, 2));
  PopupPackage& offer = *ui().GetUI<PopupPackage>();
  EXPECT_EQ(offer.PackageIdx(), 102);
  h.StepSeconds(1);
  EXPECT_FALSE(Finished());
  // Makes 102 the shop's current package before the offer closes, as the icons are checked after
  // the close.
  root.ShopSystem().CurPackageIdx.Value(102);
  Close(offer);
  h.Step();
  EXPECT_TRUE(Finished());
  ASSERT_EQ(icons.size(), 4u);
  // Orders count from 1 and icons from 0, so order 2 lights the icon at index 1 and leaves the
  // other three off.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(icons[i]->activeSelf(), i == 1) << i;
}

TEST_F(TutorialPopupStepsTest, WithNothingOnSaleThePackageStepWarnsStoresNothingAndEnds) {
  Package(101, 1);
  SoldOut(101);
  // No package here has order 7, so a write by the step could not go unnoticed.
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, 7);
  Run<TutorialEntitiyPackageOpen>();
  EXPECT_TRUE(Finished());
  EXPECT_EQ(engine::Preferences::GetInt(ShopSystem::ShopPackageOrderKey, 0), 7);
  h.Step(2);
  EXPECT_EQ(ui().GetUI<PopupPackage>(), nullptr);
  int warned = 0;
  for (const auto& entry : h.logs())
    warned += entry.type == engine::LogType::Warning && entry.message.find("no package") != std::string::npos;
  EXPECT_EQ(warned, 1);
}

// ---- closing

TEST_F(TutorialPopupStepsTest, ClosingEveryPopupLeavesThoseThatMustStay) {
  PopupBattleInfo& info = Open<PopupBattleInfo>();
  PopupHeroList& list = Open<PopupHeroList>();
  // Set after the open and before Run; this flag alone makes the list outlive the step that closes
  // the battle information.
  list.DontCloseInteraction = true;
  Run<TutorialEntityCloseAllPopup>();
  EXPECT_TRUE(Finished());
  h.StepSeconds(1);
  EXPECT_FALSE(Showing(&info));
  EXPECT_TRUE(Showing(&list));
}

TEST_F(TutorialPopupStepsTest, TheCloseStepPutsTheBarracksPanelAway) {
  LaidOutStage();
  PopupBarracksUpgrade& panel = Open<PopupBarracksUpgrade>([](PopupBarracksUpgrade& p) { p.Init(); });
  Run<TutorialEntityClosePopup>();
  EXPECT_TRUE(Finished());
  h.StepSeconds(1);
  EXPECT_FALSE(Showing(&panel));
  Skip();
  root.TutorialSystem().InitTuto("2");
  // Without the panel it only ends.
  Run<TutorialEntityClosePopup>();
  EXPECT_TRUE(Finished());
}

}  // namespace
}  // namespace tuttest
