#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/QuestGuideSystem.h"
#include "tests/progression/QuestBed.h"

namespace {

class QuestGuideLoadTest : public questbed::QuestBed {};

// The shipped pointer loads once, hidden, with the first village set-up; a second set-up keeps it.
TEST_F(QuestGuideLoadTest, TheVillageSetUpLoadsThePointerOnceAndHidden) {
  QuestGuideSystem& guide = root->GuideSystem();
  guide.CreateGuide();
  guide.CreateGuide();
  ASSERT_TRUE(h.StepUntil([&] { return guide.GuideObject != nullptr; }, 2));
  engine::GameObject* pointer = guide.GuideObject.get();
  EXPECT_FALSE(pointer->activeSelf());
  EXPECT_EQ(pointer->transform().parent(), &uiRoot->transform());
  guide.CreateGuide();
  h.Step(3);
  EXPECT_EQ(guide.GuideObject.get(), pointer);
  EXPECT_EQ(uiRoot->transform().childCount(), 1) << "one pointer under the root";
  // Switched on without a target, the frame step shows it.
  guide.isOn = true;
  guide.Update();
  EXPECT_TRUE(pointer->activeSelf());
}

}  // namespace
