// The main screens as the game ships them: a new player's start through the intros into the
// village, and a returning player paging through the five tabs while the village camera follows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupDailyDungeonMessage.h"
#include "battle_screens/PopupDungeon.h"
#include "battle_screens/PopupStageChapter.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BattleStage.h"
#include "data/tables/HeroBasic.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/PopupShop.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "screens/HUDQuest.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HudRight.h"
#include "screens/InGamePageUI.h"
#include "screens/Loading.h"
#include "screens/PageIntro.h"
#include "screens/PageIntroFirst.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ShippedOptions;

// Dereferences the global instance, so it may be called only once a harness has booted the game.
GameRoot& Root() {
  return *GameRoot::Instance();
}

using Kestovar::testing::ShownScreen;

using Kestovar::testing::ReturningPlayersSave;

using Kestovar::testing::WaitForTheVillagePage;

TEST(ShippedScreensTest, ANewPlayerSkipsTheIntrosIntoTheVillage) {
  GameHarness h(ShippedOptions());
  // Installed before the boot, so that BootToLoadComplete can wait on the game's own flag.
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  ASSERT_TRUE(h.BootToLoadComplete());
  PageIntroFirst* first = nullptr;
  // The pointer is assigned inside the wait, so the tap below works on the very screen that ended
  // it.
  ASSERT_TRUE(h.StepUntil([&] { return (first = ShownScreen<PageIntroFirst>()) != nullptr; }, 3));
  h.StepSeconds(1);
  ASSERT_TRUE(h.Tap(*first->SkipBtn));
  Kestovar::PopupMessage* dialog = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (dialog = ShownScreen<Kestovar::PopupMessage>()) != nullptr; }, 3));
  ASSERT_TRUE(h.Tap(*dialog->YesBtn));
  // Skipping takes two taps: the skip button only opens a dialog, and its Yes button sets the
  // flag.
  EXPECT_TRUE(PageIntroFirst::SkipIntro);
  // The game type stays None until a game has been entered, so leaving None marks the end of the
  // first intro.
  ASSERT_TRUE(h.StepUntil([&] { return Root().CurGameType != GameType::None; }, 3));
  EXPECT_EQ(Root().CurGameType, GameType::Main) << "the tutorial is passed over";

  // The village opens its second intro at its close for a player who has not played tutorial "1".
  PageIntro* second = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (second = ShownScreen<PageIntro>()) != nullptr; }, 10));
  h.Step(2);
  // The earlier skip carries over: the second intro is already in its skipped state with the end
  // button enabled, and the test does not have to play it through.
  EXPECT_EQ(second->cnt, 3);
  EXPECT_EQ(second->introAni->CurrentState(0).name, "Intro_Skip");
  EXPECT_TRUE(second->EndBtn->interactable());
  // The loading overlay has to be gone as well, or the intro would be shown behind it.
  EXPECT_FALSE(Root().Loading->gameObject().activeInHierarchy());
  ASSERT_NE(Root().UISystem().GetUI<HUDBottom>(), nullptr);
  EXPECT_TRUE(h.Tap(*second->EndBtn));
  EXPECT_TRUE(h.StepUntil([&] { return Root().TutorialSystem().IsClearTuto("1"); }, 2))
      << "its end starts tutorial 1";
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(ShippedScreensTest, AReturningPlayerPagesThroughTheFiveTabsWhileTheCameraFollows) {
  const std::string saved = ReturningPlayersSave();
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));

  HUDBottom* bottom = WaitForTheVillagePage(h);
  // The pager, the village and its camera are checked in turn, because everything below
  // dereferences them.
  ASSERT_NE(bottom, nullptr);
  InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  ASSERT_NE(village, nullptr);
  PanAndZoom* camera = village->IngameCamera();
  ASSERT_EQ(bottom->mainCam.get(), camera);
  // One page width is the distance between the camera's bounds when they lie on either side of
  // zero. Bounds of -10 and 15 would give 25, which puts tab 0 at x = -100, four widths to the
  // left.
  const float w = std::fabs(camera->boundMinX) + std::fabs(camera->boundMaxX);
  auto cameraX = [&] { return village->MainCamera()->transform().position().x; };
  auto settle = [&] {
    // Both the page move and the scroll must rest before the camera's position means anything.
    EXPECT_TRUE(h.StepUntil([&] { return !bottom->IsScrolling() && !bottom->mainScrollSanp->moving(); }, 4));
  };

  // The bar lies along the bottom of the screen, its five tabs across its width.
  const engine::Vector3 first = bottom->toggleCenterTrans[0]->position();
  const engine::Vector3 last = bottom->toggleCenterTrans[4]->position();
  // The bar's tabs share one height within 200 units of the bottom edge, and the outer two lie
  // more than 800 apart.
  EXPECT_LT(first.y, 200);
  EXPECT_NEAR(first.y, last.y, 1e-3f);
  EXPECT_GT(last.x - first.x, 800);

  // The player taps the tabs; the camera goes where each page puts it.
  for (int tab : {3, 0, 2}) {
    SCOPED_TRACE(tab);
    // Real taps are used, so each tab must be reachable on the screen and not covered by another
    // element.
    ASSERT_TRUE(h.Tap(*bottom->bottomToggles[tab]));
    settle();
    EXPECT_EQ(bottom->UIState(), tab);
    EXPECT_TRUE(bottom->pageUIList[tab]->gameObject().activeSelf());
    // Tabs 2 and 3 leave the camera at x 0; only tab 0 moves it away from the village.
    EXPECT_NEAR(cameraX(), tab == 0 ? -4 * w : 0, 0.01f);
  }
  // The farm and subjugation pages follow their grounds.
  InGameStage& stage = *village->curInGameStage;
  ASSERT_TRUE(h.Tap(*bottom->bottomToggles[1]));
  settle();
  // On this page the camera tracks a transform and no longer a fixed position, so the target
  // itself is compared.
  EXPECT_TRUE(camera->follow);
  EXPECT_EQ(camera->followTrans.get(), stage.IngameFarmRoot());
  // The page brings its ground into the middle of the view, once the bounds have come back.
  h.StepSeconds(1);
  EXPECT_NEAR(cameraX(), stage.IngameFarmRoot()->position().x, 0.05f);
  ASSERT_TRUE(h.Tap(*bottom->bottomToggles[4]));
  settle();
  // Going from the farm straight to subjugation must swap the followed ground, not just leave
  // following switched on.
  EXPECT_EQ(camera->followTrans.get(), stage.IngameSubjuiceRoot());
  h.StepSeconds(1);
  EXPECT_NEAR(cameraX(), stage.IngameSubjuiceRoot()->position().x, 0.05f);
  // The reward screens read the current page through this query: true on tab 4, and false again
  // after returning to tab 2 below.
  EXPECT_TRUE(Kestovar::RewardScreens::Current().IsSubjugationPage());
  ASSERT_TRUE(h.Tap(*bottom->bottomToggles[2]));
  settle();
  EXPECT_FALSE(camera->follow);
  EXPECT_FALSE(Kestovar::RewardScreens::Current().IsSubjugationPage());
  // Hero rewards fly to the hero tab.
  const engine::Vector3 centre = bottom->toggleCenterTrans[0]->position();
  // Only x is compared: the reward has to end above the centre of tab 0.
  EXPECT_EQ(Root().GetRewardEndPos(2, 10101, false).x, centre.x);
  h.StepSeconds(1);
  // A page change may suspend the bounds check for a while; a second later it has to be active
  // again, or the camera could leave the village.
  EXPECT_FALSE(camera->StopBoundsCheck());
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(ShippedScreensTest, AReturningPlayerFollowsTheFirstQuestsShortcutAndCompletesItFromThePager) {
  const std::string saved = ReturningPlayersSave();
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));
  HUDBottom* bottom = WaitForTheVillagePage(h);
  ASSERT_NE(bottom, nullptr);
  HUDQuestComponenet* quest = bottom->questBtn.get();
  ASSERT_NE(quest, nullptr);
  ASSERT_TRUE(quest->gameObject().activeInHierarchy());
  QuestData& record = *Root().UserData().CurMode->QuestData();
  // The rest of the test counts from quest 1, so a save that had moved further on would stop here.
  ASSERT_EQ(record.CurQuestOrderProperty.Value(), 1);
  const std::string firstTitle = quest->questTitleText->text();
  // Kept for later, to show that completing the quest really brings another title.
  EXPECT_FALSE(firstTitle.empty());
  EXPECT_EQ(firstTitle.find("empty!!"), std::string::npos);
  // The target is 20, which is the progress value written further down to complete the quest.
  EXPECT_EQ(quest->questProgText->text(), "0/20");

  // Not reached: the tap points at the create-unit button of the page already shown.
  ASSERT_TRUE(h.Tap(*quest->questProgBtn));
  // Gives the arrow time to appear; there must be exactly one, attached to the button it points
  // at.
  h.StepSeconds(1.5);
  ASSERT_EQ(quest->ShortcutArrows().size(), 1u);
  EXPECT_EQ(quest->ShortcutArrows()[0]->transform().parent(), bottom->GetCreateBtnPos());

  // Reached: the tap pays and the next quest shows.
  record.NoneAccQuestValue.Value(engine::BigInteger(20));
  // The bar reacts to the new value over the following frames, and the reward button must be
  // active before it is tapped.
  h.StepSeconds(1);
  EXPECT_TRUE(quest->questBtnActiveAnim->gameObject().activeSelf());
  // Read just before the tap, so the 15 gems are measured as a difference, whatever balance the
  // save holds.
  const int gems = Root().UserData().Cash.Value();
  ASSERT_TRUE(h.Tap(*quest->questRewardBtn));
  EXPECT_EQ(Root().UserData().Cash.Value(), gems + 15);
  // Reward and advance happen together: without another step the balance has grown and the order
  // has gone from 1 to 2.
  EXPECT_EQ(record.CurQuestOrderProperty.Value(), 2);
  EXPECT_NE(quest->questTitleText->text(), firstTitle);
  // Lets the effects of the reward play out, so that errors they log are counted too.
  h.StepSeconds(3);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(ShippedScreensTest, AReturningPlayerOpensTheStageMapAndUsesItsButtons) {
  // The dungeon button shows once nine heroes of a grade above 1 can enter.
  const std::string saved = ReturningPlayersSave([](UserDataSystem& user) {
    // Takes the first nine matching rows in table order. Rows of grade 1 are passed over without
    // being counted, so nine heroes that qualify are granted whenever the table has that many.
    int unlocked = 0;
    for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->DataList())
      if (row->grade() > 1 && unlocked < 9) {
        user.SetReward(2, row->idx(), engine::BigInteger(1));
        ++unlocked;
      }
  });
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));
  HUDBottom* bottom = WaitForTheVillagePage(h);
  ASSERT_NE(bottom, nullptr);
  PageStageLobby* map = bottom->StageUI();
  ASSERT_NE(map, nullptr);
  // The map loads its sections over several frames; the lists below may be read only once it
  // reports ready.
  ASSERT_TRUE(h.StepUntil([&] { return map->MapReady(); }, 2));
  EXPECT_EQ(map->loadedItems.size(), static_cast<size_t>(PageStageLobby::RoadSectionCount));
  EXPECT_FALSE(map->loadedSubItems.empty());

  // The stage map is tab 3, and its points can be tapped only when that page is on the screen.
  ASSERT_TRUE(Kestovar::testing::TurnToTab(h, *bottom, 3));
  // The first stage is open, recorded, and on the screen where the map landed.
  ItemStagePoint* first = map->loadedItems.front()->GetItemPoint(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->State(), ItemStagePoint::PointState::Open);
  EXPECT_NE(Root().UserData().CurMode->StageData()->MainHighStage, nullptr);
  ASSERT_TRUE(h.Tap(*first->pointBtn));
  PopupBattleInfo* info = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (info = ShownScreen<PopupBattleInfo>()) != nullptr; }, 2));
  // The popup must already hold its stage when it is shown, since the next check reads the number
  // from it.
  ASSERT_NE(info->stageData, nullptr);
  EXPECT_EQ(info->stageData->stage_num(), 1);
  info->Hide();
  // The popup has to finish hiding first, or it could still cover the next button to be tapped.
  h.StepSeconds(1);

  ASSERT_TRUE(h.Tap(*map->chapterBtn));
  PopupStageChapter* chapters = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (chapters = ShownScreen<PopupStageChapter>()) != nullptr; }, 2));
  chapters->Hide();
  h.StepSeconds(1);
  ASSERT_TRUE(h.Tap(*map->dungeonBtn));
  // Either popup counts as a working button: the dungeon list itself or the daily message shown in
  // its place.
  EXPECT_TRUE(h.StepUntil(
      [&] {
        return ShownScreen<PopupDungeon>() != nullptr || ShownScreen<PopupDailyDungeonMessage>() != nullptr;
      },
      2));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(ShippedScreensTest, AReturningPlayerSeesTheCurrenciesAtTheTopAndTheColumnsAtTheSides) {
  const std::string saved = ReturningPlayersSave();
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));
  HUD* bar = nullptr;
  HUDLeft* left = nullptr;
  HudRight* right = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // All three are looked up again in each step, so the wait ends only when they are shown at
        // the same time and the loading overlay is gone.
        bar = ShownScreen<HUD>();
        left = ShownScreen<HUDLeft>();
        right = ShownScreen<HudRight>();
        return bar && left && right && !Root().Loading->gameObject().activeInHierarchy();
      },
      10));
  h.StepSeconds(1);

  // The counters read the balances and stand along the top of the screen, the columns at its sides.
  IUserDataMode& mode = *Root().UserData().CurMode;
  // The texts are compared with the plain numbers, so the balances of this save must be shown
  // without any shortening.
  EXPECT_EQ(bar->MaterialText->text(), std::to_string(mode.Material().Value()));
  EXPECT_EQ(bar->CashText->text(), std::to_string(Root().UserData().Cash.Value()));
  // Screen height counts from the bottom, so each of the three counters must lie within 200 units
  // of the top edge.
  for (int idx : {1, 2, 3}) EXPECT_GT(bar->GetHUDWorldPos(idx).y, engine::Screen::height() - 200.0f);
  const float middle = engine::Screen::width() / 2.0f;
  // The left column must lie more than 200 units to one side of this line and the right column
  // more than 200 to the other.
  EXPECT_LT(left->questDailyBtn->transform().position().x, middle - 200);
  EXPECT_GT(right->GetShopTrans()->position().x, middle + 200);
  EXPECT_TRUE(left->questDailyObj->activeSelf());
  EXPECT_TRUE(right->shopObj->activeSelf());

  // Gems granted with a flying icon show on the bar when the icon has landed.
  const int gems = Root().UserData().Cash.Value();
  ProjectUtility::PlayGoodsEffect({middle, 900, 0}, 1, 3, engine::BigInteger(25), false);
  // Checked without a step in between: with 100 gems the bar still reads 100 here and has to reach
  // 125 within five seconds.
  EXPECT_EQ(bar->CashText->text(), std::to_string(gems));
  EXPECT_TRUE(h.StepUntil([&] { return bar->CashText->text() == std::to_string(gems + 25); }, 5));

  // The HUD slides away under a panel and is back once the last popup has closed. The shop opens
  // from a tap while the HUD is in place.
  ASSERT_TRUE(h.Tap(*right->shopBtn));
  PopupShop* tapped = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (tapped = ShownScreen<PopupShop>()) != nullptr; }, 3));
  tapped->Hide();
  // Closing the popup brings the HUD back with a movement, which must have ended before its
  // resting height is taken below.
  h.StepSeconds(2);
  const float top = bar->GetHUDWorldPos(3).y;
  // Sends every part of the HUD off the screen: the counters above the top edge and the left
  // column past x 0.
  Root().UISystem().ScreenAction(false, Kestovar::UIBase::HUDType::All);
  h.StepSeconds(1);
  EXPECT_GT(bar->GetHUDWorldPos(3).y, engine::Screen::height() + 0.0f);
  EXPECT_LT(left->questDailyBtn->transform().position().x, 0);
  // The button has slid off the screen and cannot be tapped, so its handler is called directly.
  right->OnClickShop();
  PopupShop* shop = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (shop = ShownScreen<PopupShop>()) != nullptr; }, 3));
  shop->Hide();
  h.StepSeconds(2);
  // The same counter must return to the height noted before the slide; half a unit is allowed for
  // the end of the movement.
  EXPECT_NEAR(bar->GetHUDWorldPos(3).y, top, 0.5f);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
