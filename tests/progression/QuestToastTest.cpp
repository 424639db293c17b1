#include <gtest/gtest.h>

#include "data/player/UnitData.h"
#include "engine/ui/Text.h"
#include "tests/progression/QuestBed.h"
#include "ui/popups/HudQuestNotiComponent.h"
#include "ui/popups/PopupToastQuestMessage.h"

namespace {

using Kestovar::PopupToastQuestMessage;

class QuestToastTest : public questbed::QuestBed {
 protected:
  QuestToastTest() {
    Text("title_1", "Recruit units");
    Text("daily_101", "Defeat monsters");
    Text("daily_5", "Hunt");
    Basic(QuestType::CreateUnit, 1);
    Quest(1, QuestType::CreateUnit, 1);
    Daily(DailyQuestType::KillEnemy200, 1);
    Daily(DailyQuestType::SP_KillEnemy, 1);
    ClearTutorial("2");
    ClearTutorial("4");
    quests().Create();
  }
  // The title of the toast on screen; empty when none shows.
  std::string Shown() {
    auto* toast = ui().GetUI<PopupToastQuestMessage>();
    if (!toast || !toast->gameObject().activeInHierarchy() || !toast->noti) return "";
    return toast->noti->questTitle->text();
  }
};

TEST_F(QuestToastTest, ToastsFollowOneAnotherAndAQueuedOneWaitsForTheEndOfTheOneOnScreen) {
  stage().AddUnit(101, 1, true);
  EXPECT_TRUE(quests().showNoti);
  h.Step(2);
  EXPECT_EQ(Shown(), "Recruit units");

  // One monster death completes two daily quests while the main toast shows.
  quests().AddDailyQuestValue(DailyQuestType::SP_KillEnemy, 1);
  quests().AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
  EXPECT_EQ(quests().notiQueue.size(), 2u);
  // Frame by frame: each toast in the order it was queued (the next one is opened at the end of
  // the frame in which the one before has hidden).
  std::vector<std::string> runs{Shown()};
  for (int frame = 0; frame < 60 * 8; ++frame) {
    h.Step();
    if (runs.back() != Shown()) runs.push_back(Shown());
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"Recruit units", "Hunt", "Defeat monsters", ""}));
  EXPECT_TRUE(quests().notiQueue.empty());
  EXPECT_FALSE(quests().showNoti);
}

TEST_F(QuestToastTest, TheNextToastStartsOnlyAfterTheEndActionOfTheOneBefore) {
  stage().AddUnit(101, 1, true);
  h.Step(2);
  quests().AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
  ASSERT_EQ(quests().notiQueue.size(), 1u);
  // The gauge takes 1.3 s before the toast hides; the daily toast still waits then.
  h.StepSeconds(1.0);
  EXPECT_EQ(Shown(), "Recruit units");
  EXPECT_EQ(quests().notiQueue.size(), 1u);
  EXPECT_TRUE(h.StepUntil([&] { return quests().notiQueue.empty(); }, 3));
  EXPECT_TRUE(quests().showNoti);
  h.Step(2);
  EXPECT_EQ(Shown(), "Defeat monsters");
  EXPECT_TRUE(h.StepUntil([&] { return !quests().showNoti; }, 4));
  h.Step(2);
  EXPECT_FALSE(quests().showNoti) << "nothing more to show";
}

}  // namespace
