/*
 * Drives the package screens through a simulated store: a card is set to a table row, a display
 * card opens the package popup, and the purchase made there changes currencies, buy counts, queues
 * and the rolling offer. Tests write the offers before building or opening a screen, then step
 * frames, because popups and carousels settle over time. The carousel fixture extends the base one
 * with a single page inside a section that can be hidden. Shared state such as the notification
 * dot and the user's gems is checked from outside the screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/NotificationCategory.h"
#include "data/player/PackageData.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/ShopComponentPackage.h"
#include "heroes_shop/ShopContentsPackage.h"
#include "heroes_shop/ShopContentsPackageScroll.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDBottom.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupGetRewardInfo.h"

// The package offers: the cards, the package popup, the carousels of the shop, the rolling package
// and the hero-gacha shortcut popup.

namespace {

// Shared helpers for the offer tests. The offers differ in type, order, limit, sale tag and
// product, while rewards stay the same, so a completed purchase adds 100 gems and two of ticket
// 101 in each test that makes one.
class PackageOffersTest : public ShopScreensFixture {
 protected:
  PackageOffersTest() { TwoDraws(); }
  // A package row of `type` whose rewards are 100 gems and two normal tickets.
  std::shared_ptr<Kestovar::ShopPackageData> Offer(int idx, int type, int order, int limit = 1,
                                                   int saleTag = 0, const std::string& product = "") {
    auto row = Package(idx, order, 0, limit, product);
    row->type(type);
    // The row holds a text key; the matching text is registered on the next line so that cards can
    // show it.
    row->name("pkg_name_" + std::to_string(idx));
    Text(row->name(), "Package " + std::to_string(idx));
    row->reward_type({1, 3});
    row->reward_idx({3, 101});
    row->reward_value({100, 2});
    // Gives each offer its own price: 20001 costs 901 and 20003 costs 903.
    row->price(idx % 1000 + 900);
    row->sale_tag(saleTag);
    row->goods_img("Pack_" + std::to_string(idx));
    return row;
  }
  bool PackageDot() {
    auto* entry = root.GameNotification().GetData(NotificationCategory::Package, -1, -1);
    // A missing entry reads as off, so tests that expect the dot to go off switch it on first.
    return entry && entry->on.Value();
  }
  PopupPackage& OpenPackage(int idx) {
    // The package is chosen in the open callback. The wait for the Shown phase then lets the show
    // animation finish before a test presses anything.
    PopupPackage& popup = Open<PopupPackage>([idx](PopupPackage& p) { p.Set(idx); });
    EXPECT_TRUE(h.StepUntil([&] { return popup.showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
    return popup;
  }
  static int ShownViews(const ShopComponentPackage& card) {
    int n = 0;
    // Empty slots and inactive views are skipped, since a card can keep views it is not using.
    for (const auto& view : card.itemRewards) n += view && view->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  int BuyCount(int idx) {
    auto record = shop().GetPackageData(idx);
    // -1 means there is no record for the package, which differs from a record with a count of 0.
    return record ? record->BuyCount : -1;
  }

  // The shortcut opened and its show animation through (the panels refresh at its start).
  PopupPackageHero& OpenShortcut() {
    PopupPackageHero& popup = Open<PopupPackageHero>();
    EXPECT_TRUE(h.StepUntil([&] { return popup.showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
    return popup;
  }
};

// ---- the hero-gacha shortcut

TEST_F(PackageOffersTest, TheGachaShortcutRefreshesItsPanelsAtEachShowAndPointsAtTheirDrawButtons) {
  Tickets(101, 3);
  Gems(40);
  PopupPackageHero& popup = OpenShortcut();
  ASSERT_EQ(popup.components.size(), 2u);
  ShopHeroGachaComponent& normal = *popup.components[0];
  ShopHeroGachaComponent& special = *popup.components[1];
  EXPECT_EQ(normal.TableIdx, 1);
  EXPECT_EQ(special.TableIdx, 2);
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "3");
  EXPECT_EQ(TextOf(popup.textCash), "40");

  // The order is fixed: single draw before five draws, and the normal panel before the special
  // one.
  const std::vector<engine::Transform*> buttons = popup.GetBtnPos();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0], &normal.OneChanceBtn->transform());
  EXPECT_EQ(buttons[1], &normal.FiveChanceBtn->transform());
  EXPECT_EQ(buttons[2], &special.OneChanceBtn->transform());
  EXPECT_EQ(buttons[3], &special.FiveChanceBtn->transform());

  // Hidden, the gem count still follows; the ticket count waits for the next show.
  popup.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupPackageHero>() == nullptr; }, 3));
  // Tickets adds to the stock while Gems sets it: 3 + 2 gives the 5 seen at the next show, and 25
  // replaces 40.
  Tickets(101, 2);
  Gems(25);
  EXPECT_EQ(TextOf(popup.textCash), "25");
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "3");
  PopupPackageHero& again = OpenShortcut();
  // The popup is reused between shows, so its panels must refresh on showing rather than on
  // creation.
  EXPECT_EQ(&again, &popup);
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "5");
}

TEST_F(PackageOffersTest, TheHeroPageButtonHidesTheShortcutAndTurnsThePagerToTheHeroPage) {
  root.UISystem().OpenUI<HUDBottom>();
  h.Step();
  HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  ASSERT_FALSE(bottom->bottomToggles.empty());
  // Starts on another page, so that toggle 0 being on at the end can only come from the button.
  bottom->ChangePage(static_cast<int>(HUDBottom::BottomUIState::InGame), false);
  h.Step();
  ASSERT_FALSE(bottom->bottomToggles[0]->isOn());

  PopupPackageHero& popup = Open<PopupPackageHero>();
  const engine::Vector3 at = popup.invenBtn->transform().position();
  EXPECT_EQ(popup.GetInvenBtnPos().x, at.x);
  EXPECT_EQ(popup.GetInvenBtnPos().y, at.y);
  popup.invenBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageHero>() == nullptr; }, 3));
  EXPECT_TRUE(bottom->bottomToggles[0]->isOn());
}

TEST_F(PackageOffersTest, WithoutAPagerTheHeroPageButtonOnlyHidesTheShortcut) {
  PopupPackageHero& popup = Open<PopupPackageHero>();
  // The bottom bar was never opened in this test, so the handler has no pager to turn and must
  // still hide the popup.
  popup.OnClickInven();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageHero>() == nullptr; }, 3));
}

// ---- the card and the package popup

TEST_F(PackageOffersTest, TheCardShowsItsRowAndASaleTagOnlyAboveZero) {
  // The sale rate fills the placeholder: a tag of 30 gives "30% off".
  Text("str_cost_sale_rate_2", "{0}% off");
  Offer(20001, 2, 1, 1, 30);
  Offer(20002, 2, 1, 1, 0);
  // A negative tag must count as no sale, and the starter product is the one that shows the no-ads
  // mark.
  Offer(20003, 2, 1, 1, -5, ShopSystem::StarterProductId);
  ShopComponentPackage& card = ShopComponentPackage::Build(*uiRoot);
  struct Case {
    int idx;
    bool sale;
    std::string saleText;
    bool noAds;
  };
  for (const Case& c :
       {Case{20001, true, "30% off", false}, Case{20002, false, "", false}, Case{20003, false, "", true}}) {
    SCOPED_TRACE(c.idx);
    // The same card is set three times, so each case also checks that the sale tag and no-ads mark
    // of the previous one are cleared.
    ASSERT_TRUE(card.Set(c.idx, false, {}));
    EXPECT_EQ(TextOf(card.PackageName), "Package " + std::to_string(c.idx));
    EXPECT_EQ(TextOf(card.PurchasePriceText), std::to_string(c.idx % 1000 + 900));
    EXPECT_EQ(ShownViews(card), 2);
    EXPECT_EQ(On(card.SaleObj.get()), c.sale);
    if (c.sale) EXPECT_EQ(TextOf(card.SaleText), c.saleText);
    EXPECT_EQ(On(card.noadsObj.get()), c.noAds);
  }
  // A missing row hides the rewards, keeps the texts and reports false; a purchase on it does nothing.
  EXPECT_FALSE(card.Set(29999, true, {}));
  EXPECT_EQ(ShownViews(card), 0);
  EXPECT_EQ(TextOf(card.PackageName), "Package 20003");
  card.OnClickPurchase();
  h.Step(2);
  EXPECT_EQ(store().CountCalls("Purchase"), 0);
}

TEST_F(PackageOffersTest, ABoughtPackageIsGrantedOnceListedCountedAndItsQueueAndRollingOfferMoveOn) {
  // Two offers share order 1 and one has order 2. The first two fill queue 0, so a purchase leaves
  // one behind, and the order 2 offer is the one the rolling section moves on to.
  Offer(20001, 2, 1);
  Offer(20005, 2, 1);
  Offer(20002, 3, 2);
  // Creates a record with count 0, because a package without one is not counted.
  Bought(20001, 0);
  root.GameNotification().Create();
  root.GameNotification().GetData(NotificationCategory::Package, -1, -1)->on.Value(true);
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, 1);
  // Copied by value, since the purchase changes the queue behind the pointer and the old content
  // is needed for the comparison below.
  const std::deque<int> queue = *shopSystem().GetActivePackageQueue(0);
  ASSERT_EQ(queue.size(), 2u);

  int closes = 0;
  root.UISystem().OpenUI<PopupPackage>([](PopupPackage& p) { p.Set(20001); }, [&] { ++closes; });
  PopupPackage* shown = nullptr;
  // The popup pointer is fetched anew on each step because opening takes time and there may be
  // none at first.
  ASSERT_TRUE(h.StepUntil(
      [&] {
        shown = Shown<PopupPackage>();
        return shown && shown->showPhase() == Kestovar::UIBase::ShowPhase::Shown;
      },
      3));
  PopupPackage& popup = *shown;
  EXPECT_FALSE(PackageDot()) << "the dot goes off when the popup shows";
  EXPECT_EQ(popup.package->location, InAppPurchaseLocation::popup);
  // Sets a known balance while the popup is open, which also shows that its gem label follows
  // changes: 5 + 100 gives the 105 checked after the purchase.
  Gems(5);
  EXPECT_EQ(TextOf(popup.gemText), "5");

  popup.package->PurchaseBtn->onClick.Invoke();
  h.Step(2);
  // Granted with the purchase itself, before any list has loaded.
  EXPECT_EQ(Gems(), 105);
  EXPECT_EQ(TicketCount(101), 2);
  EXPECT_EQ(BuyCount(20001), 1);
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 20002);
  const std::deque<int>* after = shopSystem().GetActivePackageQueue(0);
  ASSERT_NE(after, nullptr);
  // Exactly the front entry has gone and the rest keep their order.
  EXPECT_EQ(std::deque<int>(queue.begin() + 1, queue.end()), *after);
  auto* list = root.UISystem().GetUI<Kestovar::PopupGetRewardInfo>();
  ASSERT_TRUE(h.StepUntil([&] { return (list = Shown<Kestovar::PopupGetRewardInfo>()) != nullptr; }, 3));
  // One view for the gems and one for the tickets; inactive views do not count.
  int listed = 0;
  for (const auto& view : list->itemList) listed += view && view->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(listed, 2);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackage>() == nullptr; }, 3));
  // Gives the reward list time to run, so that a second grant from it would show in the totals.
  h.StepSeconds(2);
  EXPECT_EQ(Gems(), 105) << "the list only shows what was granted";
  EXPECT_EQ(TicketCount(101), 2);
  EXPECT_EQ(closes, 1);
}

TEST_F(PackageOffersTest, APackageOfOrderZeroLeavesTheQueuesAndAPackageWithoutRecordIsNotCounted) {
  Offer(20001, 2, 1);
  Offer(20009, 2, 0);
  (void)shopSystem().GetActivePackageQueue(0);
  // A copy, taken after the queue has been asked for once, so that setup done by that first
  // request is not mistaken for a change made by the purchase.
  const auto before = shop().ActivePackageIDList;
  PopupPackage& popup = OpenPackage(20009);
  popup.package->OnClickPurchase();
  h.Step(2);
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(shop().ActivePackageIDList, before);
  // The purchase does not create a record for a package that had none, although its rewards are
  // granted.
  EXPECT_EQ(BuyCount(20009), -1);
}

TEST_F(PackageOffersTest, ACancelledPurchaseGrantsNothingAndLeavesThePopupUsable) {
  Offer(20001, 2, 1);
  Bought(20001, 0);
  PopupPackage& popup = OpenPackage(20001);
  // Scripts the result of one purchase only; the second try below finds no scripted result and
  // succeeds.
  store().purchases.Push(sdk::PurchaseStatus::Cancelled);
  popup.package->PurchaseBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(Gems(), 0);
  // Still 0 rather than -1: the record made at the start exists and was left alone.
  EXPECT_EQ(BuyCount(20001), 0);
  EXPECT_NE(Shown<PopupPackage>(), nullptr);
  EXPECT_TRUE(popup.package->PurchaseBtn->interactable());
  popup.package->PurchaseBtn->onClick.Invoke();  // and a second try goes through
  h.Step(2);
  EXPECT_EQ(Gems(), 100);
}

TEST_F(PackageOffersTest, ADisplayCardOpensThePopupWithItsPackageAndHandsItsCloseAction) {
  Offer(20001, 2, 1);
  ShopComponentPackage& card = ShopComponentPackage::Build(*uiRoot);
  int closes = 0;
  // With false as second argument the card is for display: its button leads to the popup instead
  // of the store, and the action given here runs when that popup closes.
  card.Set(20001, false, [&] { ++closes; });
  card.PurchaseBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupPackage>() != nullptr; }, 3));
  EXPECT_EQ(Shown<PopupPackage>()->PackageIdx(), 20001);
  EXPECT_EQ(store().CountCalls("Purchase"), 0) << "a display card only opens the popup";
  Shown<PopupPackage>()->Hide();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackage>() == nullptr; }, 3));
  EXPECT_EQ(closes, 1);
}

}  // namespace

// ---- the carousel pages

namespace {

const engine::Color kDotOn{1, 0.2f, 0.2f, 1};
const engine::Color kDotOff{0.3f, 0.3f, 0.3f, 1};

// Adds a carousel page of type 2 inside its own section. The two dot colours are registered and
// the config loaded before the page is built, so the page can look them up by name.
class PackageCarouselTest : public PackageOffersTest {
 protected:
  PackageCarouselTest() {
    config->ImageColorDefines.push_back({"ItemBattle_HPHero", kDotOn});
    config->ImageColorDefines.push_back({"ItemBattleback_Normal", kDotOff});
    config->Load();
    section = &Kestovar::SharedPopups::AddBox(*uiRoot, "Section", {0, 0}, {1000, 700});
    page = &ShopContentsPackageScroll::Build(*section, "Common");
    page->packageType = 2;
  }
  std::vector<int> Cards() const {
    std::vector<int> out;
    // A missing card is listed as 0, so it makes the comparison fail instead of vanishing from the
    // list.
    for (const auto& card : page->packageList) out.push_back(card ? card->packageIdx : 0);
    return out;
  }
  int Current() const { return page->scrollSnap->CurrentPage(); }
  int ShownDots() const {
    int n = 0;
    for (const auto& dot : page->navigatorList) n += dot && dot->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  // Compares exactly and leaves out alpha; an exact match is enough because the dots take their
  // colours from the config unchanged.
  static bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  engine::GameObject* section = nullptr;
  ShopContentsPackageScroll* page = nullptr;
};

TEST_F(PackageCarouselTest, ThePageListsItsTypeOnSaleByOrderAndAdvancesEveryFiveSecondsUnlessHeld) {
  // Written out of order on purpose, so the expected list shows sorting by order and not by
  // insertion.
  Offer(20003, 2, 3);
  Offer(20001, 2, 1);
  Offer(20002, 2, 2);
  Offer(20004, 2, 0);                          // order 0: never in a carousel
  Offer(20005, 3, 1);                          // another type
  Offer(20006, 2, 4, 1, 0, "bought_limited");  // limited and bought
  Offer(20007, 2, 5, -1, 0, "bought_open");    // unlimited: stays though bought
  // Set before the draw, which is when bought products are filtered: the limited one drops out and
  // the unlimited one, with limit -1, stays.
  user().BuyInappIds = {"bought_limited", "bought_open"};
  page->DrawPackageInfo();
  h.Step(2);
  EXPECT_EQ(Cards(), (std::vector<int>{20001, 20002, 20003, 20007}));
  EXPECT_EQ(ShownDots(), 4);
  EXPECT_EQ(Current(), 0);
  EXPECT_TRUE(Same(page->navigatorList[0]->color(), kDotOn));
  EXPECT_TRUE(Same(page->navigatorList[1]->color(), kDotOff));

  h.StepSeconds(4.5);
  EXPECT_EQ(Current(), 0) << "not before five seconds";
  h.StepSeconds(1.4);  // the advance at five seconds, then the move to the page
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(Same(page->navigatorList[1]->color(), kDotOn));
  EXPECT_TRUE(Same(page->navigatorList[0]->color(), kDotOff));
  // A drag holds the count without resetting it.
  h.StepSeconds(3);
  page->scrollSnap->onBeginDrag.Invoke();
  h.StepSeconds(10);
  EXPECT_EQ(Current(), 1);
  page->scrollSnap->onEndDrag.Invoke();
  h.StepSeconds(2.5);
  EXPECT_EQ(Current(), 2);
  // A tapped dot goes to its page and starts the count again.
  h.StepSeconds(3);
  page->OnClickNavi(3);
  h.StepSeconds(1);
  EXPECT_EQ(Current(), 3);
  // 1 + 3.5 = 4.5 s since the tap, still short of five. Without the restart, the time counted
  // before the tap would already have moved the page.
  h.StepSeconds(3.5);
  EXPECT_EQ(Current(), 3);
  h.StepSeconds(3);  // the long way back takes its time
  EXPECT_EQ(Current(), 0) << "past the last card it wraps";
}

TEST_F(PackageCarouselTest, APageWithoutRowsHidesItsSectionAndTheSubjugationPackageNeedsItsContent) {
  page->DrawPackageInfo();
  EXPECT_FALSE(section->activeSelf());
  Offer(ShopSystem::SubjugationPackageIdx, 2, 1);
  page->DrawPackageInfo();
  EXPECT_FALSE(section->activeSelf());
  EXPECT_TRUE(page->packageList.empty());
  // The package is offered all along; opening the content is what lets it in, and the next draw
  // shows the hidden section again.
  OpenContent(10001);
  page->DrawPackageInfo();
  EXPECT_TRUE(section->activeSelf());
  EXPECT_EQ(Cards(), (std::vector<int>{ShopSystem::SubjugationPackageIdx}));
}

TEST_F(PackageCarouselTest, BuyingALimitedPackageFromItsCardRedrawsTheCarouselWithoutIt) {
  Offer(20001, 2, 1);
  Offer(20002, 2, 2);
  page->InitPackageType(2);
  h.Step(2);
  EXPECT_EQ(page->loadCheck, 2);
  page->DrawPackageInfo();
  h.Step(2);
  ASSERT_EQ(Cards(), (std::vector<int>{20001, 20002}));
  // The carousel's cards are for display, so this opens the popup and the purchase itself is made
  // there.
  page->packageList[0]->OnClickPurchase();
  PopupPackage* popup = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (popup = Shown<PopupPackage>()) != nullptr; }, 3));
  EXPECT_EQ(popup->PackageIdx(), 20001);
  h.StepSeconds(1);
  popup->package->OnClickPurchase();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackage>() == nullptr; }, 3));
  h.Step(2);
  // No draw is called after the purchase, so the page has to redraw itself, dots included.
  EXPECT_EQ(Cards(), (std::vector<int>{20002}));
  EXPECT_EQ(ShownDots(), 1);
}

// A redraw that changes the number of cards still settles: the page does not wait for the blank
// cards made when it was created.
TEST_F(PackageCarouselTest, ARedrawWithAnotherNumberOfCardsStillSettles) {
  Offer(20001, 2, 1);
  page->InitPackageType(2);
  h.Step(2);
  Offer(20002, 2, 2);
  Offer(20003, 2, 3);
  page->DrawPackageInfo();
  // A second draw before any step has run, so the first has had no chance to settle; the result
  // must still be three cards, not a mix of both draws.
  page->DrawPackageInfo();
  h.Step(2);
  ASSERT_EQ(Cards(), (std::vector<int>{20001, 20002, 20003}));
  // Settled: the cards stand last among the content's children, in card order.
  const auto& children = page->contents->transform().children();
  // Guards the index below, as size() - 3 would wrap around for fewer than three children.
  ASSERT_GE(children.size(), 3u);
  EXPECT_EQ(&children[children.size() - 3]->gameObject(), &page->packageList[0]->gameObject());
  EXPECT_EQ(&children.back()->gameObject(), &page->packageList[2]->gameObject());
  // The scroll view is usable again once the layout has settled.
  EXPECT_TRUE(page->scrollRect->enabled());
}

}  // namespace

// ---- the rolling-package section and the banners

namespace {

TEST_F(PackageOffersTest, TheRollingSectionShowsTheCurrentPackageAndSwitchesItsDotOff) {
  Offer(20001, 2, 1);
  root.GameNotification().Create();
  root.GameNotification().GetData(NotificationCategory::Package, -1, -1)->on.Value(true);
  // The current package is chosen before Init, which reads it to fill the card.
  shopSystem().CurPackageIdx.Value(20001);
  engine::GameObject& box = Kestovar::SharedPopups::AddBox(*uiRoot, "Rolling", {0, 0}, {900, 600});
  auto& section = box.AddComponent<ShopContentsPackage>();
  section.ComponentTemplate = &ShopComponentPackage::Build(box);
  // Hidden first, so that finding it active afterwards proves Init showed it.
  section.ComponentTemplate->gameObject().SetActive(false);
  section.Init();
  EXPECT_TRUE(section.ComponentTemplate->gameObject().activeSelf());
  EXPECT_EQ(section.ComponentTemplate->packageIdx, 20001);
  EXPECT_FALSE(section.ComponentTemplate->isPopup);
  EXPECT_FALSE(PackageDot());
}

TEST_F(PackageOffersTest, ABannerOpensItsPackageAndGoesWhenItsTimeIsOver) {
  Offer(20001, 2, 1);
  engine::Ref<engine::GameObject> go = engine::GameObject::CreateUI("Banner", &uiRoot->transform());
  go->AddComponent<engine::ui::Image>();
  // The button is on the object before the banner component joins it, and the click below goes
  // through that button.
  go->AddComponent<engine::ui::Button>();
  auto& banner = go->AddComponent<GachaPackageBanner>();
  // Set after the component was added, so the banner has to read it at the click and not earlier.
  banner.packageIdx = 20001;
  go->GetComponent<engine::ui::Button>()->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupPackage>() != nullptr; }, 3));
  EXPECT_EQ(Shown<PopupPackage>()->PackageIdx(), 20001);
  // Zero time left still keeps the banner; only a value below zero hides it.
  banner.ChangeValue(0);
  EXPECT_TRUE(go->activeSelf());
  banner.ChangeValue(-0.5);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
