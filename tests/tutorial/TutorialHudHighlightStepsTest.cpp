/*
 * Checks the steps that pop up the era card, fly the torch item and present the quest widget. The
 * first reads table rows and player data, so the test writes those before it runs the step; the
 * other two load the bottom HUD first. The era card ends on time alone. The torch waits for the
 * pager and the quest copy for an animation event, and the tests trigger these by hand to show
 * that time alone is not enough.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "data/tables/Localize.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntityEraItemOpen.h"
#include "tutorial/TutorialEntityHighlightEra.h"
#include "tutorial/TutorialEntityHighlightQuest.h"
#include "tutorial/TutorialMap.h"
#include "ui/widgets/AnimationEventReceive.h"

// The HUD reveal steps that pop a card up and settle it: the era card, the era torch item and the
// quest widget.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialHudHighlightStepsTest : public SceneStepBed {
 protected:
  void SetUp() override {
    SceneStepBed::SetUp();
    h.SetFixedDelta(0.01);
  }
  void Text(const std::string& key, const std::string& text) {
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->ko(text);
    row->en(text);
    AddRow<Kestovar::Localize>(row, key);
  }
  // Runs the era step once and checks its texts and its end. The caller must have set seven
  // torches and the names beforehand, and has to restart the tutorial afterwards.
  void TheEraCardShowsTheSecondEra(const Kestovar::EraData& second);
  // Puts a new object with the wanted component under the step, so it disappears with the step and
  // the returned reference must not be used after that.
  template <class T>
  T& Part(TutorialEntity& step, const std::string& name) {
    auto go = engine::GameObject::CreateUI(name, &step.transform());
    return go->template AddComponent<T>();
  }
};

TEST_F(TutorialHudHighlightStepsTest, TheEraCardAlwaysShowsTheSecondErasGoalWithThePlayersTorches) {
  auto second = Kestovar::PlayerContext::Table<Kestovar::Era>()->GetData(2);
  ASSERT_NE(second, nullptr);
  Text("str_era_start", "Towards {0}");
  // The row's name is a text key and not the name itself: the title is looked up through it and
  // ends up as "Bronze".
  second->name("era_name_2");
  Text(second->name(), "Bronze");
  StageData& stage = *Kestovar::PlayerContext::Stage();
  // Two types share a name: ::EraData is the player's progress, Kestovar::EraData a row of the era
  // table. The progress object may not exist yet, so it is created before it is written.
  if (!stage.EraState) stage.EraState = std::make_shared<::EraData>();
  stage.EraState->EraItemProperty.Value(7);
  // Whatever era the player is in: its own goal is never shown.
  auto third = Kestovar::PlayerContext::Table<Kestovar::Era>()->GetData(3);
  ASSERT_NE(third, nullptr);
  // If both eras had the same goal, the progress text could not show which of them was used.
  ASSERT_NE(third->item_value(), second->item_value());
  third->name("era_name_3");
  Text(third->name(), "Iron");
  for (int era : {1, 3}) {
    SCOPED_TRACE(era);
    // The era is held in a plain field and in a property, and both are set so that they agree
    // whichever one is read.
    stage.EraState->CurrentEra = era;
    stage.EraState->CurrentEraProperty.Value(era);
    TheEraCardShowsTheSecondEra(*second);
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
}

void TutorialHudHighlightStepsTest::TheEraCardShowsTheSecondEra(const Kestovar::EraData& second) {
  engine::ui::Slider* slider = nullptr;
  engine::ui::Text *title = nullptr, *progress = nullptr;
  Run<TutorialEntityHighlightEra>([&](TutorialMapBuilder&, TutorialEntityHighlightEra& s) {
    slider = &Part<engine::ui::Slider>(s, "Bar");
    // Values other than zero make the check below meaningful: the step itself has to bring the
    // minimum and the value to 0.
    slider->minValue(3);
    slider->value(5);
    s.prog = slider;
    s.titleText = title = &Part<engine::ui::Text>(s, "Title");
    s.progText = progress = &Part<engine::ui::Text>(s, "Progress");
    auto card = engine::GameObject::CreateUI("Card", &s.transform());
    s.questTrans = card->rectTransform();
  });
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->minValue(), 0);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(title->text(), "Towards Bronze");
  EXPECT_EQ(progress->text(), "7/" + std::to_string(second.item_value()));
  h.StepSeconds(2.2);
  EXPECT_FALSE(Finished());
  h.StepSeconds(0.2);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialHudHighlightStepsTest, TheTorchItemBeginsOnlyWhenThePagerHasReachedTheStageMap) {
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  for (int page : {3, 2}) {
    SCOPED_TRACE(page == 3 ? "on the stage map" : "on another page");
    bottom->uiState = page;
    // Emptied for each round, so that a callback found later must have been put there by this
    // round's step.
    bottom->onPageMoveEnd = {};
    engine::ui::RectTransform* item = nullptr;
    Run<TutorialEntityEraItemOpen>([&](TutorialMapBuilder&, TutorialEntityEraItemOpen& s) {
      auto go = engine::GameObject::CreateUI("Torch", &s.transform());
      s.trans = item = go->rectTransform();
      item->anchoredPosition({-50, -50});
    });
    ASSERT_NE(item, nullptr);
    if (page != 3) {
      h.StepSeconds(1);
      EXPECT_FLOAT_EQ(item->anchoredPosition().x, -50) << "nothing moves before the page move ends";
      // On another page the step has left its continuation in this callback. If it were missing,
      // the call below would have nothing to run.
      ASSERT_TRUE(static_cast<bool>(bottom->onPageMoveEnd));
      // Moved out before the call, so that code which sets the member again does not destroy the
      // function while it runs. A moved-from callable has no certain content, hence the explicit
      // reset.
      auto end = std::move(bottom->onPageMoveEnd);
      bottom->onPageMoveEnd = {};
      end();
    }
    // The flight joins the short pause, so the whole lasts 2.2 s. The finished step takes its
    // objects along: the item is read on the frames before.
    h.StepSeconds(2.1);
    EXPECT_FALSE(Finished());
    engine::Vector2 at;
    float scale = 0;
    // Position and scale are read before each frame, because the item is gone after the one that
    // finishes the step. Sixty frames of 0.01 s cap the wait at 0.6 s.
    for (int frame = 0; frame < 60 && !Finished(); ++frame) {
      at = item->anchoredPosition();
      scale = item->localScale().x;
      h.Step();
    }
    EXPECT_TRUE(Finished());
    EXPECT_FLOAT_EQ(at.x, 288);
    EXPECT_FLOAT_EQ(at.y, 390);
    // The last reading comes from a frame before the end, so the scale may still be slightly off
    // 1, while the position has already arrived exactly.
    EXPECT_NEAR(scale, 1, 0.05f);
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
}

TEST_F(TutorialHudHighlightStepsTest, TheQuestCopyEndsOnItsAnimationEventNotWhenItsFlightCompletes) {
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  engine::GameObject *cover = nullptr, *anim = nullptr;
  AnimationEventReceive* relay = nullptr;
  HUDQuestComponenet* copy = nullptr;
  Run<TutorialEntityHighlightQuest>([&](TutorialMapBuilder&, TutorialEntityHighlightQuest& s) {
    s.quest = copy = &Part<HUDQuestComponenet>(s, "Quest");
    cover = engine::GameObject::CreateUI("Cover", &s.transform()).get();
    anim = engine::GameObject::CreateUI("Anim", &s.transform()).get();
    s.questCover = cover;
    s.questAnim = anim;
    s.questAniReceive = relay = &anim->AddComponent<AnimationEventReceive>();
  });
  ASSERT_NE(relay, nullptr);
  // The cover stands in first and the animated object is hidden. Two seconds later they have
  // changed places, and the step is still waiting for the event.
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FALSE(anim->activeSelf());
  h.StepSeconds(2);
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(anim->activeSelf());
  EXPECT_FALSE(cover->activeSelf());
  // Taken before the event, because the copy may be destroyed by it and the raw pointer could not
  // be tested afterwards.
  engine::Ref<engine::GameObject> copyObject(&copy->gameObject());
  relay->OnAnimationEvent();
  h.Step(2);
  EXPECT_TRUE(Finished());
  // Hidden, or gone with the finished step.
  EXPECT_TRUE(!copyObject || !copyObject->activeSelf());
}

// The relay field stays unset, so the ending event can never arrive. The step has to report an
// error and show the skip button, and it must not end by itself.
TEST_F(TutorialHudHighlightStepsTest, AQuestCopyWithoutItsEventRelayLeavesThePlayerTheSkipButton) {
  ASSERT_NE(Load<HUDBottom>(), nullptr);
  const int errors = h.CountLogs(engine::LogType::Error);
  Run<TutorialEntityHighlightQuest>([&](TutorialMapBuilder&, TutorialEntityHighlightQuest& s) {
    s.quest = &Part<HUDQuestComponenet>(s, "Quest");
    s.questAnim = engine::GameObject::CreateUI("Anim", &s.transform()).get();
  });
  // Compared with the count from before the run, so earlier errors do not matter and the exact
  // number of new ones is left open.
  EXPECT_GT(h.CountLogs(engine::LogType::Error), errors);
  engine::GameObject* map = MapObject();
  ASSERT_NE(map, nullptr);
  auto* runner = map->GetComponent<TutorialMap>();
  ASSERT_TRUE(runner && runner->skipBtn);
  EXPECT_TRUE(runner->skipBtn->gameObject().activeInHierarchy());
  h.StepSeconds(2);
  EXPECT_FALSE(Finished());
}

}  // namespace
}  // namespace tuttest
