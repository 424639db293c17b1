/*
 * Checks tutorial pieces that need no tutorial system around them: a finish checker polled by the
 * caller, steps driven by hand through StartEntity and Done, and a hook that forgets its handlers
 * once it has run them. The tests that touch engine objects create a Harness first and build those
 * objects under it. No frame is stepped here, so every result must be there when the call returns.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tutorial/OneShotHook.h"
#include "tutorial/TutorialCanvasSet.h"
#include "tutorial/TutorialFinishChecker.h"

namespace {

TEST(TutorialFinishCheckerTest, ASliderTakenFarEnoughIsHeldAtTheTargetValue) {
  struct Case {
    float value;
    bool finished;
    float after;
  };
  // 0.97 is past the target and is pulled back to 0.95, 0.95 itself already counts as finished,
  // and 0.9 stays untouched with the slider still open to the player.
  for (const Case& c : {Case{0.97f, true, 0.95f}, Case{0.95f, true, 0.95f}, Case{0.9f, false, 0.9f}}) {
    engine::testing::Harness h;
    auto ui = engine::GameObject::CreateUI("Bar");
    auto& slider = ui->AddComponent<engine::ui::Slider>();
    slider.value(c.value);
    auto checker = engine::GameObject::Create("Checker");
    auto& check = checker->AddComponent<TutorialFinishChecker>();
    check.targetUI = ui.get();
    check.targetValue = 0.95f;
    EXPECT_EQ(check.IsFinish(), c.finished) << c.value;
    EXPECT_EQ(slider.value(), c.after) << c.value;
    EXPECT_EQ(slider.interactable(), !c.finished) << c.value;
  }
}

TEST(TutorialFinishCheckerTest, WithoutASliderNothingIsFinished) {
  engine::testing::Harness h;
  auto checker = engine::GameObject::Create("Checker");
  auto& check = checker->AddComponent<TutorialFinishChecker>();
  // With a target of 0 even an empty slider would pass, so the false below can come only from the
  // slider being absent.
  check.targetValue = 0;
  EXPECT_FALSE(check.IsFinish());
  check.targetUI = engine::GameObject::CreateUI("NoSlider").get();
  EXPECT_FALSE(check.IsFinish());
}

TEST(TutorialCanvasSetTest, LaysTheCanvasesOutAndCompletesInsideItsStart) {
  engine::testing::Harness h;
  auto canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto list = engine::GameObject::CreateUI("List", &canvas->transform());
  auto& column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
  // Without forced expansion the fitter sizes the list from its rows alone: 2 rows of 40 give the
  // 80 expected after the step.
  column.childForceExpandWidth = column.childForceExpandHeight = false;
  list->AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
      engine::ui::ContentSizeFitter::PreferredSize;
  for (const char* name : {"Row0", "Row1"}) {
    auto row = engine::GameObject::CreateUI(name, &list->transform());
    row->AddComponent<engine::ui::Image>();
    row->rectTransform()->sizeDelta({100, 40});
  }
  auto stepObject = engine::GameObject::CreateUI("CanvasSet");
  auto shown = engine::GameObject::CreateUI("Shown", &stepObject->transform());
  shown->SetActive(false);
  auto& step = stepObject->AddComponent<TutorialCanvasSet>();
  step.activeList.emplace_back(shown.get());
  // The height must differ from 80 beforehand, or the check after StartEntity would prove nothing
  // about the layout.
  ASSERT_NE(list->rectTransform()->rect().height, 80);

  step.StartEntity();
  EXPECT_TRUE(step.Complete);
  EXPECT_EQ(list->rectTransform()->rect().height, 80);
  EXPECT_FALSE(shown->activeSelf());
}

TEST(TutorialEntityTest, DoneTwiceHidesAgainAndStaysComplete) {
  engine::testing::Harness h;
  auto stepObject = engine::GameObject::CreateUI("Step");
  auto shown = engine::GameObject::CreateUI("Shown", &stepObject->transform());
  shown->SetActive(false);
  auto& step = stepObject->AddComponent<TutorialEntity>();
  step.activeList.emplace_back(shown.get());
  // A null entry in activeList must not stop StartEntity or Done from handling the others.
  step.activeList.emplace_back(nullptr);
  step.StartEntity();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(step.Complete);
  step.Done();
  EXPECT_FALSE(shown->activeSelf());
  // Shown again by hand, so that the second Done has something to hide.
  shown->SetActive(true);
  step.Done();
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(step.Complete);
}

TEST(OneShotHookTest, AHandlerAddedWhileTheHookRunsWaitsForTheNextFiring) {
  Kestovar::OneShotHook hook;
  std::vector<std::string> ran;
  hook.Add([&] {
    ran.push_back("first");
    hook.Add([&] { ran.push_back("next"); });
  });
  // An empty function is not stored, so the count stays at the one real handler.
  hook.Add({});
  EXPECT_EQ(hook.Count(), 1);
  hook.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // The handler that ran is gone and the one it added is left, which makes one again.
  EXPECT_EQ(hook.Count(), 1);
  hook.Invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "next"}));
  EXPECT_FALSE(hook);
  hook = [&] { ran.push_back("set"); };
  // Assigning nullptr drops the handler set just before, so "set" never joins the two entries in
  // the list.
  hook = nullptr;
  hook.Invoke();
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
