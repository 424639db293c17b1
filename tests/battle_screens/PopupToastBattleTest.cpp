// The battle's start banner: what it names, its three phases on the battle's time, and the camera
// zoom it drives only when asked.
#include <gtest/gtest.h>

#include <string>

#include "battle_screens/PopupToastBattle.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

// A village that loads nothing; it serves to hand its camera to the banner.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

class PopupToastBattleTest : public BattleFixture {
 protected:
  PopupToastBattleTest() {
    // The time scale is shared by the whole process and one test changes it, so it is set to 1
    // here and put back in the destructor.
    engine::Time::timeScale(1);
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().position({2, 3, -10});
    auto& cam = cameraObject->AddComponent<engine::Camera>();
    // The size before any zoom; a banner that was not asked to move the camera must leave it at
    // 12.
    cam.orthographicSize = 12;
    camera = &cameraObject->AddComponent<PanAndZoom>();
    camera->cam = &cam;
    auto& village = engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    village.ingameCamera = camera;
    root.InGameSystem().RegisteInGame(&village);
  }
  ~PopupToastBattleTest() override { engine::Time::timeScale(1); }

  // Opens the banner for stage number 3 and counts its closings. The arguments are captured by
  // copy because the opening callback may run after this function's caller has moved on.
  PopupToastBattle& Open(int sub, bool fire, bool subBoss, bool cameraMove) {
    root.UISystem().OpenUI<PopupToastBattle>(
        [=](PopupToastBattle& t) { t.Set(3, sub, fire, subBoss, cameraMove); }, [this] { ++closes; });
    PopupToastBattle* toast = nullptr;
    EXPECT_TRUE(
        h.StepUntil([&] { return (toast = root.UISystem().GetUI<PopupToastBattle>()) != nullptr; }, 2));
    return *toast;
  }
  float Size() const { return camera->cam->orthographicSize; }

  PanAndZoom* camera = nullptr;
  int closes = 0;
};

TEST_F(PopupToastBattleTest, TheBannerNamesAFireStageFirstThenAMiddleBossThenTheStageKind) {
  struct Case {
    int sub;
    bool fire, subBoss;
    const char* key;
  };
  // The third case sets both flags and must name the fire stage; the fourth has a sub stage and a
  // middle boss, and the boss wins.
  const Case cases[] = {{-1, false, false, "str_ready_1"},
                        {2, false, false, "str_ready_hidden"},
                        {-1, true, true, "str_ready_fire"},
                        {2, false, true, "str_ready_boss"}};
  PopupToastBattle& toast = Open(-1, false, false, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    toast.SetDescText(c.sub, c.fire, c.subBoss);
    EXPECT_EQ(toast.descText->text(), Kestovar::SharedPopups::Text(c.key));
  }
}

TEST_F(PopupToastBattleTest, ItsPhasesRunOnTheBattlesTimeAndASecondSetStartsThemAgain) {
  struct Case {
    float scale;
    double closesBy;
  };
  // The banner lasts 3 s of scaled time, so at a scale of 1.5 it closes after 3 / 1.5 = 2 s. The
  // checks look 0.3 s before that moment and 0.2 s after it.
  for (const Case& c : {Case{1.0f, 3.0}, Case{1.5f, 2.0}}) {
    SCOPED_TRACE(c.scale);
    closes = 0;
    engine::Time::timeScale(c.scale);
    PopupToastBattle& toast = Open(-1, false, false, false);
    h.StepSeconds(c.closesBy - 0.3);
    EXPECT_EQ(toast.state, PopupToastBattle::State::Start);
    EXPECT_EQ(closes, 0);
    h.StepSeconds(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(toast.start);
    h.StepSeconds(1);
  }
  engine::Time::timeScale(1);
  closes = 0;
  PopupToastBattle& toast = Open(-1, false, false, false);
  h.StepSeconds(1.5);
  ASSERT_EQ(toast.state, PopupToastBattle::State::Ready);
  toast.Set(3, -1, false, false, false);
  EXPECT_EQ(toast.state, PopupToastBattle::State::Desc);
  // Without a restart the banner would have run 1.5 + 2.7 = 4.2 s and been closed by now. Counted
  // from the second Set it is at 2.7 s and still open.
  h.StepSeconds(2.7);
  EXPECT_EQ(closes, 0);
  h.StepSeconds(0.5);
  EXPECT_EQ(closes, 1);
}

TEST_F(PopupToastBattleTest, TheCameraZoomsInOnlyWhenTheOpenerAsks) {
  PopupToastBattle& still = Open(-1, false, false, false);
  // Longer than the banner's 3 s, so the size is checked over its whole run and after its close.
  h.StepSeconds(3.5);
  EXPECT_FLOAT_EQ(Size(), 12);
  EXPECT_FALSE(still.gameObject().activeSelf());
  const engine::Vector3 at = camera->transform().position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 3);

  Open(-1, false, false, true);
  // The zoom starts from 30 as soon as the banner is set, whatever the size was before, and the
  // first zoom comes down to 25 in about a second.
  EXPECT_FLOAT_EQ(Size(), 30);
  h.StepSeconds(1.1);
  EXPECT_NEAR(Size(), 25, 0.5);
  // The second zoom takes 15 s and goes on after the banner has closed.
  h.StepSeconds(3);
  EXPECT_LT(Size(), 25);
  EXPECT_GT(Size(), 17);
  // The zoom changes the size but does not shift the camera sideways.
  EXPECT_FLOAT_EQ(camera->transform().position().x, 2);
}

}  // namespace
