/*
 * Drives the HUD container and its two columns inside the screens test bed and checks which
 * buttons show, which popups they open and where rewards land. A typical test prepares tables,
 * tutorial progress or player data, calls Open, acts through the cached screen pointers and reads
 * the active flags. Tutorial and content state changed after Open is picked up by Reenable, while
 * some player and shop data reaches the columns by itself as soon as it is written. The last test
 * builds the package countdown on its own object and does without Open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/AttendanceData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PackageData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/ShopPackage.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupDailyShop.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupPiggyBank.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupQuestDaily.h"
#include "screens/HUD.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "screens/HUDQuest.h"
#include "screens/HudPackageComponent.h"
#include "screens/HudRight.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"

namespace screenstest {
namespace {

using HUDType = Kestovar::UIBase::HUDType;

class HUDColumnsTest : public ScreensTestBed {
 protected:
  // The container as the village opens it, with both columns under it.
  void Open() {
    // Just the bar and the container are opened by name; the columns are not asked for, so the
    // wait below also proves that they come along. The function returns void because ASSERT_TRUE
    // needs that.
    ui().OpenUI<HUD>();
    ui().OpenUI<HUDQuest>([](HUDQuest& q) { q.Init(); });
    // The pointers are looked up again on each poll, and the null checks come first so that
    // activeSelf is not called on a column that has yet to appear.
    ASSERT_TRUE(h.StepUntil(
        [&] {
          bar = ui().GetUI<HUD>();
          quest = ui().GetUI<HUDQuest>();
          left = ui().GetUI<HUDLeft>();
          right = ui().GetUI<HudRight>();
          return bar && quest && left && right && left->gameObject().activeSelf() &&
                 right->gameObject().activeSelf();
        },
        2));
    h.Step();
  }
  // Disables and enables the container, as the pager and the battles do.
  void Reenable() {
    // Toggling the container is enough to refresh both columns, since they hang under its anchors.
    // Tests call this after clearing a tutorial or opening a content.
    quest->gameObject().SetActive(false);
    h.Step();
    quest->gameObject().SetActive(true);
    h.Step();
  }
  // Adds a content row that asks for stage 1 and value 0, and makes sure a clear record for stage
  // 1 exists to go with it.
  void OpenContent(int idx) {
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(idx);
    row->stage(1);
    row->value(0);
    AddRow<Kestovar::ContentsOpen>(row, std::to_string(idx));
    // A test may open several contents, as with 1009 and then 101, so the second call must not add
    // the same stage key again.
    if (!stage().stageState.ContainsKey(Kestovar::StageKey{1, -1}))
      stage().stageState.Add(Kestovar::StageKey{1, -1}, std::make_shared<StageClearData>(1, -1, false, 1));
  }
  // The order decides which of the column's package buttons the offer lights, while idx is both
  // the offer's index and its row key.
  void Package(int idx, int order) {
    auto row = std::make_shared<Kestovar::ShopPackageData>();
    row->idx(idx);
    row->order(order);
    AddRow<Kestovar::ShopPackage>(row, std::to_string(idx));
  }
  // Lists the buttons' own active flags in packageBtn order, so one comparison covers the lit
  // button and the dark ones together.
  std::vector<bool> PackageButtons() const {
    std::vector<bool> shown;
    for (const auto& button : right->packageBtn) shown.push_back(button->gameObject().activeSelf());
    return shown;
  }
  // Steps the game until the popup exists and is active, or the limit of 1 runs out. The result is
  // null when no such popup turned up, so callers check it before use.
  template <class T>
  T* Opened() {
    T* popup = nullptr;
    h.StepUntil([&] { return (popup = ui().GetUI<T>()) != nullptr && popup->gameObject().activeSelf(); }, 1);
    return popup;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }

  // These four stay null until Open has run, so a test must call it before touching them.
  HUD* bar = nullptr;
  HUDQuest* quest = nullptr;
  HUDLeft* left = nullptr;
  HudRight* right = nullptr;
};

// ---- the slide and the orders

TEST_F(HUDColumnsTest, EachPartAnswersItsGroupsAndComesBackToItsOwnOrder) {
  Open();
  struct Part {
    const char* name;
    // The same object is held twice because the slide calls and the canvas are reached through
    // different base types.
    Kestovar::HUDSlide* slide;
    Kestovar::UIBase* screen;
    std::vector<HUDType> groups;
    int order;
  };
  // The second group is the part's narrower one, and the loop relies on that position through
  // groups[1]. The bar sorts at 99, below the other three at 100.
  const Part parts[] = {{"HUD", bar, bar, {HUDType::All, HUDType::OnlyTop}, 99},
                        {"HUDQuest", quest, quest, {HUDType::All, HUDType::OnlyBottom}, 100},
                        {"HUDLeft", left, left, {HUDType::All, HUDType::OnlyLeft}, 100},
                        {"HudRight", right, right, {HUDType::All, HUDType::OnlyLeft}, 100}};
  for (const Part& p : parts) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.slide->HudType(), p.groups);
    ASSERT_NE(p.screen->canvas(), nullptr);
    EXPECT_EQ(p.screen->canvas()->sortingOrder(), p.order);
    // OnlyLeft belongs to both columns, so each pass must release its group again before the next
    // part is checked.
    ui().ScreenTopOn(true, p.groups[1]);
    EXPECT_TRUE(p.slide->IsScreenTopOn());
    ui().ScreenTopOn(false, p.groups[1]);
    EXPECT_EQ(p.screen->canvas()->sortingOrder(), p.order);
  }
}

TEST_F(HUDColumnsTest, AGroupSlidesItsPartsAndNoOthers) {
  Open();
  ui().ScreenAction(false, HUDType::OnlyTop);
  h.StepSeconds(1);
  EXPECT_FALSE(bar->appear);
  EXPECT_TRUE(left->appear);
  EXPECT_TRUE(right->appear);
  EXPECT_TRUE(quest->appear);
  ui().ScreenAction(true, HUDType::OnlyTop);
  h.StepSeconds(1);
  EXPECT_TRUE(bar->appear);

  // Both columns list OnlyLeft, so one call takes them out together.
  ui().ScreenAction(false, HUDType::OnlyLeft);
  h.StepSeconds(1);
  EXPECT_FALSE(left->appear);
  EXPECT_FALSE(right->appear);
  EXPECT_TRUE(bar->appear);
  EXPECT_TRUE(quest->appear);

  // No part lists this group.
  ui().ScreenAction(true, HUDType::OnlyLeft);
  // The columns were slid out above and have just been called back. Without that call the loop
  // below would fail for them whatever OnlyQuest does.
  ui().ScreenAction(false, HUDType::OnlyQuest);
  h.StepSeconds(1);
  for (bool in : {bar->appear, quest->appear, left->appear, right->appear}) EXPECT_TRUE(in);
}

TEST_F(HUDColumnsTest, TheColumnsStandUnderTheContainersAnchors) {
  Open();
  EXPECT_EQ(left->transform().parent(), quest->hudLeftTrans.get());
  EXPECT_EQ(right->transform().parent(), quest->hudRightTrans.get());
  EXPECT_EQ(left->transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

// ---- the left column

TEST_F(HUDColumnsTest, BeforeTheEraTutorialNeitherQuestNorAttendanceShows) {
  // A table row for day 1 and a count of 1 leave a reward waiting, so the tutorial is the one
  // thing still holding the attendance button back.
  auto row = std::make_shared<Kestovar::DailyAttendanceData>();
  row->day(1);
  AddRow<Kestovar::DailyAttendance>(row, "1");
  mode().AttendanceData()->attCount = 1;
  Open();
  EXPECT_FALSE(Shown(left->questDailyObj));
  EXPECT_FALSE(Shown(left->AttendanceObj));

  ClearTutorial("4");
  Reenable();
  EXPECT_TRUE(Shown(left->questDailyObj));
  EXPECT_TRUE(Shown(left->AttendanceObj));

  // Nothing to claim yet: the attendance button stays away.
  mode().AttendanceData()->attCount = 0;
  // The count was written straight into the data, so the column is told to look again by hand.
  left->CheckAttendance();
  EXPECT_FALSE(Shown(left->AttendanceObj));
  EXPECT_TRUE(Shown(left->questDailyObj));
}

// A day that turns while the game runs adds an attendance day: the button comes at once, not at the
// next start, and goes when the reward is taken; while the battle page hides the column it stays
// hidden.
TEST_F(HUDColumnsTest, AnAttendanceDayAddedWhileTheGameRunsBringsTheButtonAndTheClaimTakesItAway) {
  for (int day : {1, 2, 3}) {
    auto row = std::make_shared<Kestovar::DailyAttendanceData>();
    row->day(day);
    AddRow<Kestovar::DailyAttendance>(row, std::to_string(day));
  }
  ClearTutorial("4");
  mode().AttendanceData()->attCount = 1;
  // Day 1 is counted and already rewarded, so nothing is left to claim when the column opens.
  mode().AttendanceData()->SetRewarded(1, true);
  Open();
  ASSERT_TRUE(Shown(left->questDailyObj));
  EXPECT_FALSE(Shown(left->AttendanceObj));

  // The count goes from 1 to 2 and day 2 is unclaimed. No frame is stepped before the check, so
  // the button has to change within the call itself.
  mode().AttendanceData()->AddAttendDay();
  EXPECT_TRUE(Shown(left->AttendanceObj));
  mode().AttendanceData()->SetRewarded(2, true);
  EXPECT_FALSE(Shown(left->AttendanceObj));

  // The battle page hides the column: a day that turns meanwhile waits for the column to come back.
  left->ShowLeftIcon(false);
  mode().AttendanceData()->AddAttendDay();
  EXPECT_FALSE(Shown(left->AttendanceObj));
  left->ShowLeftIcon(true);
  EXPECT_TRUE(Shown(left->AttendanceObj));
}

TEST_F(HUDColumnsTest, ThePassWidgetShowsOnceUpgradesOpenAndPassRewardsLandOnIt) {
  Open();
  ASSERT_NE(left->PassComp(), nullptr);
  EXPECT_FALSE(left->PassComp()->gameObject().activeSelf());
  ClearTutorial("2");
  Reenable();
  EXPECT_TRUE(left->PassComp()->gameObject().activeSelf());
  engine::Transform* button = left->GetPassBtnTrans();
  ASSERT_NE(button, nullptr);
  // An unusual position makes sure the reward end point below can match only if it is read from
  // this button.
  button->position({4, 5, 0});
  for (int item : {1, 2}) EXPECT_EQ(root->GetRewardEndPos(3, item, false), (engine::Vector3{4, 5, 0}));
  left->ShowLeftIcon(false);
  EXPECT_FALSE(left->PassComp()->gameObject().activeSelf());
}

TEST_F(HUDColumnsTest, TheLeftIconsHideAndComeBackByTheirRules) {
  ClearTutorial("4");
  Open();
  left->ShowLeftIcon(false);
  EXPECT_FALSE(Shown(left->questDailyObj));
  left->ShowLeftIcon(true);
  EXPECT_TRUE(Shown(left->questDailyObj));
  // The two setters work separately: the quest button goes off while the attendance button goes
  // on.
  left->ShowDailyQuest(false);
  left->ShowAttendance(true);
  EXPECT_FALSE(Shown(left->questDailyObj));
  EXPECT_TRUE(Shown(left->AttendanceObj));
}

TEST_F(HUDColumnsTest, AHiddenDailyQuestButtonKeepsItsPlaceAsATarget) {
  ClearTutorial("4");
  Open();
  engine::ui::Button& button = *left->questDailyBtn;
  left->SetDailyQuestBtnShow(false);
  // Hiding turns off the image and the first child but leaves the object active, so its transform
  // can still serve as a target.
  EXPECT_TRUE(button.gameObject().activeSelf());
  EXPECT_FALSE(button.GetComponent<engine::ui::Image>()->enabled());
  EXPECT_FALSE(button.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(left->GetDailyQuestBtnTrans(), &button.transform());
  left->SetDailyQuestBtnShow(true);
  EXPECT_TRUE(button.GetComponent<engine::ui::Image>()->enabled());
  EXPECT_TRUE(button.transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(HUDColumnsTest, TheLeftButtonsOpenTheirPopups) {
  ClearTutorial("4");
  Open();
  // Invoking onClick directly skips pointer input, so what is tested is the handler bound to the
  // button.
  left->questDailyBtn->onClick.Invoke();
  PopupQuestDaily* quests = Opened<PopupQuestDaily>();
  ASSERT_NE(quests, nullptr);
  EXPECT_FALSE(quests->timeText->text().empty()) << "set up by its Init";
  left->AttendanceBtn->onClick.Invoke();
  EXPECT_NE(Opened<PopupAttendanceSystem>(), nullptr);
}

// ---- the right column

TEST_F(HUDColumnsTest, TheRightButtonsFollowTheirContents) {
  Open();
  EXPECT_FALSE(Shown(right->packageObj));
  EXPECT_FALSE(Shown(right->shopObj));
  EXPECT_FALSE(Shown(right->piggyObj));
  EXPECT_FALSE(Shown(right->dailyShopObj));
  EXPECT_FALSE(Shown(right->adFreeObj));
  EXPECT_FALSE(right->cheatBtn->gameObject().activeSelf());

  // All the conditions are met before one refresh, so this shows that the buttons appear together,
  // not which condition opens which button.
  ClearTutorial("102");
  ClearTutorial("3");
  OpenContent(1009);
  OpenContent(101);
  Reenable();
  EXPECT_TRUE(Shown(right->packageObj));
  EXPECT_TRUE(Shown(right->shopObj));
  EXPECT_TRUE(Shown(right->piggyObj));
  EXPECT_TRUE(Shown(right->dailyShopObj));
  EXPECT_TRUE(Shown(right->adFreeObj));

  // This switch covers the shop, piggy and daily shop buttons; the package and ad-free ones stay
  // as they are.
  right->ShowRightIcon(false);
  EXPECT_FALSE(Shown(right->shopObj));
  EXPECT_FALSE(Shown(right->piggyObj));
  EXPECT_FALSE(Shown(right->dailyShopObj));
  EXPECT_TRUE(Shown(right->packageObj));
  EXPECT_TRUE(Shown(right->adFreeObj));
  right->ShowRightIcon(true);
  EXPECT_TRUE(Shown(right->shopObj));
}

TEST_F(HUDColumnsTest, AnAdsFreePlayerSeesNoOfferAndItsButtonOpensNothing) {
  OpenContent(101);
  root->ShopSystem().IsAdsFree.Value(true);
  Open();
  EXPECT_FALSE(Shown(right->adFreeObj));
  EXPECT_FALSE(right->adFreeBtn->gameObject().activeSelf());
  // The button is hidden, so its handler is called directly to show that it refuses by itself.
  right->OnClickBuySpeed();
  // An absent popup cannot be waited for, so a few frames pass to give a wrongly opened one time
  // to appear.
  h.Step(3);
  EXPECT_EQ(ui().GetUI<PopupPackageAdFree>(), nullptr);

  root->ShopSystem().IsAdsFree.Value(false);
  right->UpdateADFree();
  EXPECT_TRUE(right->adFreeBtn->gameObject().activeSelf());
  right->adFreeBtn->onClick.Invoke();
  EXPECT_NE(Opened<PopupPackageAdFree>(), nullptr);
}

TEST_F(HUDColumnsTest, OnlyThePackageButtonOfTheOffersOrderShows) {
  // Order 2 matches the second of the three buttons; order 9 matches none.
  Package(11, 2);
  Package(12, 9);
  Open();
  const std::vector<bool> before = PackageButtons();
  right->OnChangeCurPackage(99);
  EXPECT_EQ(PackageButtons(), before) << "an index without a row changes nothing";
  // Writing the property is enough here: the column follows it without a direct call.
  root->ShopSystem().CurPackageIdx.Value(11);
  EXPECT_EQ(PackageButtons(), (std::vector<bool>{false, true, false}));
  right->OnChangeCurPackage(12);
  // Offer 12 has order 9, so the button lit by offer 11 goes dark and no other replaces it.
  EXPECT_EQ(PackageButtons(), (std::vector<bool>{false, false, false}));
}

TEST_F(HUDColumnsTest, APackageTapOffersThePackageOfTheMomentOfTheTap) {
  Package(11, 1);
  Open();
  root->ShopSystem().CurPackageIdx.Value(11);
  right->packageBtn[0]->onClick.Invoke();
  // The offer changes after the tap but before any frame is stepped. The popup must still carry
  // 11, so the index has to be taken at the tap and not when the popup arrives.
  root->ShopSystem().CurPackageIdx.Value(12);
  PopupPackage* popup = Opened<PopupPackage>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PackageIdx(), 11);
}

TEST_F(HUDColumnsTest, TheShopButtonsOpenTheirPopups) {
  Open();
  right->shopBtn->onClick.Invoke();
  PopupShop* shop = Opened<PopupShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_NE(shop->showPhase(), Kestovar::UIBase::ShowPhase::Hidden);
  right->dailyShopBtn->onClick.Invoke();
  PopupDailyShop* daily = Opened<PopupDailyShop>();
  ASSERT_NE(daily, nullptr);
  // Set up by the opener: the countdown to the next daily reset is written.
  EXPECT_FALSE(daily->timeText->text().empty());
  right->piggyBtn->onClick.Invoke();
  PopupPiggyBank* piggy = Opened<PopupPiggyBank>();
  ASSERT_NE(piggy, nullptr);
  EXPECT_EQ(piggy->location, InAppPurchaseLocation::popup);
  EXPECT_EQ(piggy->customFlyTarget.get(), nullptr);
}

TEST_F(HUDColumnsTest, TutorialStepsRevealButtonsInPlaceAndTicketsLandOnTheShop) {
  Open();
  // As with the daily quest button, the object stays active and its child goes dark, so the shop
  // keeps a position for tickets to land on.
  right->SetShopBtnTutorial(false);
  engine::ui::Button& shop = *right->shopBtn;
  EXPECT_TRUE(shop.gameObject().activeSelf());
  EXPECT_FALSE(shop.transform().GetChild(0)->gameObject().activeSelf());
  // No tutorial was cleared in this test, so the package button shows because of this call.
  right->SetPackageBtnShow(true);
  EXPECT_TRUE(Shown(right->packageObj));
  EXPECT_TRUE(right->packageObj->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(right->GetPackageTrans(), &right->packageBtn[0]->transform());
  EXPECT_EQ(root->GetRewardEndPos(3, 101, false), shop.transform().position());
}

TEST_F(HUDColumnsTest, APackageCountdownShowsTheTimeLeftAndGoesAwayAtTheEnd) {
  auto holder = engine::GameObject::CreateUI("Screen", &uiRoot->transform());
  HudPackageComponent* package = nullptr;
  {
    // The scope closes with this block, before Set hands the component its data.
    engine::ConstructionScope scope;
    package = &HudPackageComponent::Build(*holder);
  }
  PackageData data(7, 0, 0, 0);
  // The time is written before Set, so the first text proves that Set shows the current value
  // without waiting for a change.
  data.RemainTimeProperty.Value(3700);
  package->Set(data);
  EXPECT_EQ(package->TimeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(3700));
  data.RemainTimeProperty.Value(0);
  EXPECT_EQ(package->TimeText->text(), "0s");
  // Zero is still written out as "0s"; the first negative value is what hides the countdown.
  data.RemainTimeProperty.Value(-1);
  EXPECT_FALSE(package->gameObject().activeSelf());
  package->TimeText->text("gone");
  // A countdown still subscribed would replace the marker text with the time for 5.
  data.RemainTimeProperty.Value(5);
  EXPECT_EQ(package->TimeText->text(), "gone") << "the countdown dropped its subscription";

  package->gameObject().SetActive(true);
  package->Shoppackage->onClick.Invoke();
  // The countdown has ended and was switched on again by hand, yet the tap still offers index 7
  // from the data it was given.
  PopupPackage* popup = Opened<PopupPackage>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PackageIdx(), 7);
}

}  // namespace
}  // namespace screenstest
