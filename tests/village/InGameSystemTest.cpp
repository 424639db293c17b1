/*
 * Checks how the running game mode is registered, started and asked for. A mode registers itself
 * when it is created, and later questions for the mode, its camera or the screen centre go through
 * that registration. Starting a mode shows the overlay, loads the scene, lets the mode load, calls
 * back and only then brings the stage; the test village writes these steps into a shared journal
 * whose order is compared. The last test stands apart, as it creates a mode without the game's
 * root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "screens/Loading.h"
#include "tests/village/ModeTestBed.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace modetest {
namespace {

class InGameSystemTest : public ModeTestBed {
 protected:
  InGameSystem& modes() { return root.InGameSystem(); }
};

TEST_F(InGameSystemTest, TheModeIsAnsweredAsItsClassOrABaseAndAnotherClassIsNone) {
  // Before a mode has started, the question is answered with null, also for the base class.
  EXPECT_EQ(Mode<InGameTycoon>(), nullptr);
  EXPECT_EQ(Mode<InGameMode>(), nullptr);
  EXPECT_EQ(Mode<TestTutorialMode>(), nullptr);

  StartMode(GameType::Tutorial);
  auto* tutorialMode = Mode<TestTutorialMode>();
  ASSERT_NE(tutorialMode, nullptr);
  EXPECT_EQ(Mode<InGameTycoon>(), nullptr) << "the village is asked for while the tutorial battle runs";
  // Asking by the base class gives the same object as asking by its own class.
  EXPECT_EQ(Mode<InGameMode>(), tutorialMode);

  // The village scene replaces the tutorial scene; its mode takes the registration over.
  StartMode(GameType::Main);
  auto* village = Mode<TestVillage>();
  ASSERT_NE(village, nullptr);
  EXPECT_EQ(Mode<InGameTycoon>(), village);
  EXPECT_EQ(Mode<InGameMode>(), village);
  EXPECT_EQ(Mode<TestTutorialMode>(), nullptr);
}

TEST_F(InGameSystemTest, ASecondRegistrationReplacesTheFirstAndADestroyedModeIsNone) {
  TestVillage::askStage = false;
  auto& first = engine::GameObject::Create("First")->AddComponent<TestVillage>();
  auto& second = engine::GameObject::Create("Second")->AddComponent<TestVillage>();
  // Creating the component was enough to register it, and the later one wins.
  EXPECT_EQ(Mode<TestVillage>(), &second);
  // Registering by hand follows the same rule: the last call counts, even for a mode that had been
  // replaced.
  modes().RegisteInGame(&first);
  EXPECT_EQ(Mode<TestVillage>(), &first);

  engine::Destroy(&first.gameObject());
  h.Step();
  // The second village still stands, but it does not get the registration back when the first one
  // goes.
  EXPECT_EQ(Mode<InGameMode>(), nullptr);
  EXPECT_FALSE(modes().CurInGame);
}

TEST_F(InGameSystemTest, AModeDestroyedWithItsSceneReadsAsNone) {
  TestVillage::askStage = false;
  StartMode(GameType::Main);
  ASSERT_NE(Mode<TestVillage>(), nullptr);
  // A scene without a mode takes the village scene's place; nothing clears the registration.
  h.catalog().RegisterScene("Main", [](engine::Scene&) {});
  // The village goes away with its scene and does not unregister, so the stored reference has to
  // notice by itself that its object is gone.
  root.SceneSystem().ChangeScene(GameType::None);
  h.Step(2);
  EXPECT_EQ(Mode<InGameMode>(), nullptr);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(InGameSystemTest, TheCreatedModeGivesTheWorldCanvasItsCamera) {
  StartMode(GameType::Main);
  auto* village = Mode<TestVillage>();
  ASSERT_NE(village, nullptr);
  ASSERT_NE(village->MainCamera(), nullptr);
  // World space interface needs the mode's camera, and a canvas still tied to an earlier camera
  // would fail here.
  EXPECT_EQ(root.UISystem().WorldCanvas()->worldCamera(), village->MainCamera());
  EXPECT_EQ(village->MainCamera(), village->IngameCamera()->cam.get());
}

TEST_F(InGameSystemTest, TheCameraBoundIsSetOnTheModesController) {
  StartMode(GameType::Main);
  auto* village = Mode<TestVillage>();
  ASSERT_NE(village, nullptr);
  village->SetCameraBoundMinY(-42.5f);
  EXPECT_EQ(village->IngameCamera()->boundMinY, -42.5f);
  // A mode whose scene gave it no camera changes nothing and does not fail.
  TestVillage::askStage = false;
  auto& bare = engine::GameObject::Create("Bare")->AddComponent<TestVillage>();
  bare.SetCameraBoundMinY(3);
  EXPECT_EQ(bare.MainCamera(), nullptr);
}

// Two conditions make the overlay black: tutorial 1 is not cleared, or IsPlayTutorial holds. The
// second needs 1 cleared, 2 not cleared, fewer than 3 units and no cleared stage. So 2 units give
// black and 3 do not, and one cleared stage ends it even with 2 units.
TEST_F(InGameSystemTest, TheOverlayIsBlackWhileTheEarlyTutorialsAreAheadOrReplayed) {
  struct Case {
    const char* name;
    bool first, second;
    int units, clearedStages;
    bool black;
  } cases[] = {
      {"tutorial 1 not cleared", false, false, 0, 0, true},
      {"1 cleared, 2 not, no stage, no unit", true, false, 0, 0, true},
      {"1 cleared, 2 not, no stage, 2 units", true, false, 2, 0, true},
      {"1 cleared, 2 not, no stage, 3 units", true, false, 3, 0, false},
      {"1 cleared, 2 not, one stage cleared, 2 units", true, false, 2, 1, false},
      {"1 and 2 cleared, 2 units", true, true, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so tutorials, units and stages are emptied first; a clear left
    // from the case before would change the answer.
    user().Tutorial.clear();
    stage().ClearUnit();
    stage().stageState.Clear();
    if (c.first) ClearTutorial("1");
    if (c.second) ClearTutorial("2");
    Army(c.units);
    for (int i = 0; i < c.clearedStages; ++i) ClearedStage(i + 1);
    EXPECT_EQ(modes().IsPlayTutorial(), c.first && !c.second && c.units < 3 && c.clearedStages == 0);
    // The overlay is taken away at once, so that seeing it afterwards proves the start brought it
    // up.
    overlay().Hide(true, 0);
    modes().StartGame(GameType::Tutorial, {});
    EXPECT_TRUE(overlay().isShow);
    EXPECT_EQ(overlay().isBlack, c.black);
    h.Step(2);
  }
}

TEST_F(InGameSystemTest, AModeStartClearsTheFlagAfterTheModeLoadedAndBeforeItsStageArrives) {
  ClearTutorial("1");
  ClearTutorial("2");
  modes().firstInit = true;
  StartMode(GameType::Main);
  // Only the first four entries matter here. The minimum keeps the range valid when a failed start
  // wrote fewer.
  const std::vector<std::string> start(Journal().begin(),
                                       Journal().begin() + std::min<size_t>(4, Journal().size()));
  // The mode still sees the flag while it loads, and it is down for the callback and for the
  // arriving stage. Code in Load can therefore tell a first start, while later steps cannot.
  EXPECT_EQ(start, (std::vector<std::string>{"village Load firstInit=1", "callback firstInit=0",
                                             "stage arrives firstInit=0", "CheckDailyRefresh"}));
  // The flag is up again once the start has run through, which is what keeps the repeated call
  // below from opening the popups again.
  EXPECT_TRUE(modes().firstInit);

  // The chain again without a new scene load: no launch popups.
  modes().InitPopups();
  EXPECT_EQ(JournalOf("CheckDailyRefresh").size(), 1u);

  // A new mode start opens them once more.
  StartMode(GameType::Main);
  EXPECT_EQ(JournalOf("CheckDailyRefresh").size(), 2u);
}

TEST_F(InGameSystemTest, AGameTypeWithoutASceneLoadsNothingAndNeverCallsBack) {
  // Without a path there is no scene to load, so the change stops before the mode, the callback
  // and the flag are touched.
  root.SceneSystem().dicScenePath.erase(GameType::Event);
  bool called = false;
  modes().firstInit = true;
  modes().ChangeMode(GameType::Event, [&] { called = true; });
  h.Step(5);
  EXPECT_FALSE(called);
  EXPECT_TRUE(modes().firstInit);
  EXPECT_TRUE(overlay().isShow) << "the overlay stays";
}

TEST_F(InGameSystemTest, TheFocusCameraAndTheScreenCentreAreThoseOfTheRunningModesCamera) {
  // With no mode running there is no camera to focus, and the answer is null.
  EXPECT_EQ(root.FocusCamera(), nullptr);
  auto& screens = Kestovar::RewardScreens::Current();
  ASSERT_TRUE(screens.ScreenCentre) << "the village's start-up wiring installs it";

  StartMode(GameType::Main);
  auto* village = Mode<TestVillage>();
  ASSERT_NE(village, nullptr);
  EXPECT_EQ(root.FocusCamera(), static_cast<Kestovar::IUIFocusCamera*>(village->IngameCamera()));
  // The mode's camera draws into a texture of its own: the centre is that of its pixels.
  village->MainCamera()->targetTexture = std::make_shared<engine::RenderTexture>(540, 960);
  const std::optional<engine::Vector3> centre = screens.ScreenCentre();
  ASSERT_TRUE(centre.has_value());
  EXPECT_EQ(centre->x, static_cast<float>(village->MainCamera()->pixelWidth() / 2));
  EXPECT_EQ(centre->y, static_cast<float>(village->MainCamera()->pixelHeight() / 2));
  // The texture is 540 by 960, so half of it is 270 and 480. The plain numbers catch a camera that
  // reports the screen's size, which the two comparisons above would let through.
  EXPECT_EQ(centre->x, 270.0f);
  EXPECT_EQ(centre->y, 480.0f);
}

// Without the start scene the mode's scene has no root: the root is loaded, once, and the mode
// neither registers nor starts.
TEST(InGameModeCreationTest, AModeWithoutARootLoadsTheRootOnlyAndNeitherRegistersNorStarts) {
  engine::testing::Harness h;
  Journal().clear();
  int rootBuilds = 0;
  // The template only counts how often it is built and adds no GameRoot component, so Instance
  // stays null to the end.
  h.catalog().RegisterTemplate("GameRoot", "GameRoot", [&](engine::GameObject&) { ++rootBuilds; });
  TestVillage::askStage = true;
  engine::GameObject::Create("Village")->AddComponent<TestVillage>();
  EXPECT_TRUE(GameRoot::InitTry);
  // The steps give a second load the time to happen; the count must still be 1.
  h.Step(3);
  EXPECT_EQ(rootBuilds, 1);
  EXPECT_TRUE(Journal().empty()) << "the mode did not start";
  EXPECT_EQ(GameRoot::Instance(), nullptr);
}

}  // namespace
}  // namespace modetest
