/*
 * Tests the bookkeeping of ids in NotificationSchedule and the channel handling of the scripted
 * notification service. Restore takes the kept count and entries, and the following Schedule shows
 * which id comes next.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SdkFrames.h"
#include "sdk/NotificationSchedule.h"
#include "sdk/testing/ScriptedNotifications.h"

using namespace sdk;

namespace {

LocalNotification Note(const char* title) {
  return {title, "", engine::DateTime(2024, 1, 1, 9, 0, 0, 0, engine::DateTimeKind::Local), "", "Kestovar"};
}

TEST(NotificationScheduleTest, RestoredIdsGoOnAboveEveryIdSeen) {
  struct Case {
    const char* name;
    int keptNextId;
    std::vector<int> keptIds;
    int next;
  };
  const int top = std::numeric_limits<int>::max();
  // The next id is the kept count or the highest kept id plus one, whichever is larger, and at
  // least 1: count 2 with ids 5 and 3 gives 6. At the largest int, adding one would overflow, so
  // the id stays there.
  for (const Case& c : std::vector<Case>{
           {"the kept count", 7, {2, 3}, 7},
           {"an id above the kept count", 2, {5, 3}, 6},
           {"a count below one", -4, {}, 1},
           // A damaged file cannot make the count wrap round to negative ids.
           {"the largest id", 1, {top}, top},
       }) {
    SCOPED_TRACE(c.name);
    NotificationSchedule schedule;
    std::vector<NotificationSchedule::Entry> kept;
    for (int id : c.keptIds) kept.push_back({id, Note("kept")});
    schedule.Restore(c.keptNextId, {}, kept);
    EXPECT_EQ(schedule.Schedule(Note("new")), c.next);
    EXPECT_EQ(schedule.Scheduled().size(), c.keptIds.size() + 1);
  }
}

TEST(NotificationScheduleTest, TheScriptedServiceReplacesAChannelRegisteredAgain) {
  SdkFrames frames;
  sdk::testing::ScriptedNotifications n;
  n.RegisterChannel({"Kestovar", "old", ""});
  n.RegisterChannel({"Other", "other", ""});
  n.RegisterChannel({"Kestovar", "new", ""});
  ASSERT_EQ(n.channels().size(), 2u);
  // The new channel takes the place of the old one, so "Other" is still second.
  EXPECT_EQ(n.channels()[0].name, "new");
  // Calls are recorded even if they only replace something: three calls, two channels.
  EXPECT_EQ(n.CountCalls("RegisterChannel"), 3);
  EXPECT_EQ(n.Schedule(Note("a")), 1);
  EXPECT_EQ(n.Schedule(Note("b")), 2);
}

}  // namespace
