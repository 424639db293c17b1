/*
 * Checks how a HUD part slides out of view and back, and how its canvas order is raised and
 * restored. The bed builds a part from a template with one child bar; commands go to the part,
 * while the bar's height and the part's appear flag are read back as time is stepped. The slide
 * has an outward and a return half of equal length, so a command given midway may take effect
 * later. Tests therefore bring the part to a known place first and then give the command under
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/HUDSlide.h"
#include "ui/UIBase.h"

namespace {

// In place the bar stands at y 0 and fully out at -600, so in the comparisons below a smaller y
// means further out.
constexpr float kDistance = -600;
constexpr float kHalf = 0.3f;

// A HUD part as a template builds it: a slid object with the slide tween bound to the part.
class SlidPart : public Kestovar::UIBase, public Kestovar::HUDSlide {
 public:
  explicit SlidPart(int normalOrder = 100) : HUDSlide({HUDType::All, HUDType::OnlyBottom}, normalOrder) {}
  engine::ui::Canvas* SlideCanvas() const override { return canvas(); }
  // This puts the constructor's order onto the canvas. The order test calls it directly, as it
  // takes no harness step before reading the canvas.
  void CustomSortingOrder() override { ApplyNormalOrder(); }
};

struct SlideBed {
  engine::testing::Harness h;
  SlidPart* part = nullptr;
  engine::ui::RectTransform* slid = nullptr;

  explicit SlideBed(bool withCanvas = true) {
    // Built as a template is, so that the tween takes its settings before it wakes.
    h.catalog().RegisterTemplate(
        "Test/SlidPart", "Part",
        [withCanvas](engine::GameObject& root) {
          if (withCanvas) root.AddComponent<engine::ui::Canvas>();
          auto& made = root.AddComponent<SlidPart>();
          auto bar = engine::GameObject::CreateUI("Bar", &root.transform());
          auto& tween = Kestovar::HUDSlide::AddSlideTween(*bar, 0, kDistance, kHalf);
          Kestovar::HUDSlide::BindSlideTween(tween, made);
          made.appearTween.emplace_back(&tween);
        },
        true);
    auto root = h.catalog().BuildNow("Test/SlidPart", nullptr);
    part = root->GetComponent<SlidPart>();
    // The bar is the one child the builder adds, so index 0 finds it; it moves, not the root.
    slid = root->transform().GetChild(0)->gameObject().rectTransform();
    h.Step();
  }
  float y() const { return slid->anchoredPosition().y; }
  void Seconds(double s) { h.StepSeconds(s); }
};

enum class Where { InPlace, SlidingOut, OutOfView, SlidingBack };

// Puts the part where the case starts.
void Reach(SlideBed& b, Where where) {
  // 0.1 s is a third of a half, so the bar is still moving; 1 s is well past the 0.3 s half, so it
  // has come to rest.
  switch (where) {
    case Where::InPlace:
      break;
    case Where::SlidingOut:
      b.part->ScreenAction(false);
      b.Seconds(0.1);
      break;
    case Where::OutOfView:
      b.part->ScreenAction(false);
      b.Seconds(1);
      break;
    case Where::SlidingBack:
      b.part->ScreenAction(false);
      b.Seconds(1);
      b.part->ScreenAction(true);
      b.Seconds(0.1);
      break;
  }
}

struct SlideCase {
  const char* name;
  Where where;
  bool show;
  // Where the part ends, and whether it is counted in place.
  float endY;
  bool endAppear;
};

class HUDSlideTableTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(HUDSlideTableTest, EndsWhereTheStateAskedForSendsIt) {
  const SlideCase& c = GetParam();
  SlideBed b;
  Reach(b, c.where);
  b.part->ScreenAction(c.show);
  // The requested state changes at once, whereas appear follows the movement and is read after it
  // settles.
  EXPECT_EQ(b.part->IsScreenAction(), c.show);
  // The longest cases need about 0.5 s: SlidingBackHidden has 0.2 s left to get home and 0.3 s to
  // go out again.
  b.Seconds(2);
  EXPECT_NEAR(b.y(), c.endY, 0.01f);
  EXPECT_EQ(b.part->appear, c.endAppear);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlaceAndCommand, HUDSlideTableTest,
    ::testing::Values(SlideCase{"InPlaceShown", Where::InPlace, true, 0, true},
                      SlideCase{"InPlaceHidden", Where::InPlace, false, kDistance, false},
                      SlideCase{"SlidingOutShown", Where::SlidingOut, true, 0, true},
                      SlideCase{"SlidingOutHidden", Where::SlidingOut, false, kDistance, false},
                      SlideCase{"OutOfViewShown", Where::OutOfView, true, 0, true},
                      SlideCase{"OutOfViewHidden", Where::OutOfView, false, kDistance, false},
                      SlideCase{"SlidingBackShown", Where::SlidingBack, true, 0, true},
                      SlideCase{"SlidingBackHidden", Where::SlidingBack, false, kDistance, false}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

TEST(HUDSlideTest, ShownWhileSlidingOutItTurnsAtTheFirstHalfsEndWithoutStopping) {
  SlideBed b;
  Reach(b, Where::SlidingOut);
  b.part->ScreenAction(true);
  // Up to the turn it goes on out.
  b.Seconds(kHalf - 0.1 - 0.02);
  // At 0.28 s the bar is beyond -300, although showing was asked for at 0.1 s; appear holds until
  // the outward half ends at 0.3 s.
  EXPECT_LT(b.y(), kDistance * 0.5f);
  EXPECT_TRUE(b.part->appear);
  // Just after it, already on the way back.
  b.Seconds(0.08);
  // At 0.36 s the return half is 0.06 s old. Appear went false at the turn and comes back when the
  // bar is home.
  EXPECT_FALSE(b.part->appear);
  EXPECT_GT(b.y(), kDistance);
  const float early = b.y();
  b.Seconds(0.05);
  EXPECT_GT(b.y(), early);
}

TEST(HUDSlideTest, HiddenAgainWhileSlidingOutItStartsOverFromItsPlace) {
  SlideBed b;
  Reach(b, Where::SlidingOut);
  // Unless the bar has moved, finding it at 0 after the restart would prove nothing.
  ASSERT_LT(b.y(), 0);
  b.part->ScreenAction(false);
  EXPECT_NEAR(b.y(), 0, 0.01f) << "the restart puts it back where it started";
  b.Seconds(0.1);
  EXPECT_LT(b.y(), 0);
  EXPECT_TRUE(b.part->appear);
}

TEST(HUDSlideTest, HiddenWhileSlidingBackItReachesItsPlaceThenGoesOutAgain) {
  SlideBed b;
  Reach(b, Where::SlidingBack);
  b.part->ScreenAction(false);
  bool back = false;
  // Appear turning true marks the end of the return half; the cap of 120 frames ends the loop if
  // that never happens.
  for (int frame = 0; frame < 120 && !back; ++frame) {
    b.h.Step();
    back = b.part->appear;
  }
  ASSERT_TRUE(back) << "it comes back first";
  b.Seconds(1);
  EXPECT_NEAR(b.y(), kDistance, 0.01f);
  EXPECT_FALSE(b.part->appear);
}

TEST(HUDSlideTest, TheTopOrderComesAndGoesBackToThePartsOwnOrder) {
  for (int normal : {99, 100}) {
    SCOPED_TRACE(normal);
    engine::testing::Harness h;
    auto root = engine::GameObject::CreateUI("Part");
    auto& canvas = root->AddComponent<engine::ui::Canvas>();
    auto& part = root->AddComponent<SlidPart>(normal);
    part.CustomSortingOrder();
    EXPECT_EQ(canvas.sortingOrder(), normal);
    EXPECT_FALSE(part.IsScreenTopOn());
    part.ScreenTopOn(true);
    EXPECT_EQ(canvas.sortingOrder(), 20000);
    EXPECT_TRUE(part.IsScreenTopOn());
    part.ScreenTopOn(false);
    EXPECT_EQ(canvas.sortingOrder(), normal);
    EXPECT_FALSE(part.IsScreenTopOn());
  }
}

TEST(HUDSlideTest, APartWithoutACanvasIgnoresTheTopOrder) {
  SlideBed b(false);
  b.part->ScreenTopOn(true);
  EXPECT_FALSE(b.part->IsScreenTopOn());
  b.part->ScreenTopOn(false);
  EXPECT_FALSE(b.part->IsScreenTopOn());
}

TEST(HUDSlideTest, TheSlideRunsWhileTheGameStandsStill) {
  SlideBed b;
  // With the time scale at 0 the bar still arrives, so the slide must not depend on scaled game
  // time.
  b.h.SetTimeScale(0);
  b.part->ScreenAction(false);
  b.Seconds(1);
  EXPECT_NEAR(b.y(), kDistance, 0.01f);
}

}  // namespace
