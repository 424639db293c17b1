/*
 * Schedules notifications and registers channels with LocalNotifications, which keeps both in
 * notifications.json. A second object on the same data folder stands for a later start of the
 * game, so whatever it reports must have come from the file. The last test replaces the engine's
 * rename function and takes a rename as one write of the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SdkFrames.h"
#include "engine/platform/Files.h"
#include "sdk/LocalNotifications.h"

using namespace sdk;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Only title and hour vary; the text follows from the title, so "offline" gives "offline text".
LocalNotification Note(const char* title, int hour) {
  return {title, std::string(title) + " text", DateTime(2024, 1, 1, hour, 0, 0, 0, DateTimeKind::Local),
          R"({"title":"Notification 1", "data":"200"})", "Kestovar"};
}

TEST(LocalNotificationsTest, TheScheduleIsKeptAcrossRunsAndIdsCountUp) {
  SdkFrames frames;
  NotificationChannel channel{"Kestovar", "Kestovar", "Kestovar"};
  {
    LocalNotifications n;
    n.RegisterChannel(channel);
    EXPECT_EQ(n.Schedule(Note("healed", 5)), 1);
    EXPECT_EQ(n.Schedule(Note("offline", 7)), 2);
  }
  LocalNotifications n;
  auto scheduled = n.Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].title, "healed");
  EXPECT_EQ(scheduled[1].text, "offline text");
  EXPECT_EQ(scheduled[1].fireTime.Ticks(), Note("", 7).fireTime.Ticks());
  // Compared apart from the ticks, so that a reload which loses the kind is noticed.
  EXPECT_EQ(scheduled[1].fireTime.Kind(), DateTimeKind::Local);
  // The intent data is JSON inside a string. It must come back character for character, with its
  // space after the comma, and not be parsed and written anew.
  EXPECT_EQ(scheduled[0].intentData, R"({"title":"Notification 1", "data":"200"})");
  EXPECT_EQ(scheduled[0].channelId, "Kestovar");
  EXPECT_EQ(n.Channels(), std::vector<NotificationChannel>{channel});
  n.CancelAll();
  EXPECT_TRUE(n.Scheduled().empty());
  // Cancelling empties the schedule but not the count: 1 and 2 are used up, so the next id is 3.
  EXPECT_EQ(n.Schedule(Note("reset", 9)), 3);
  // A fresh object finds only "reset", so CancelAll removed the other two from the file as well.
  EXPECT_EQ(LocalNotifications().Scheduled().size(), 1u);
}

TEST(LocalNotificationsTest, RegisteringAChannelAgainReplacesIt) {
  SdkFrames frames;
  LocalNotifications n;
  n.RegisterChannel({"Kestovar", "old", ""});
  n.RegisterChannel({"Kestovar", "new", ""});
  ASSERT_EQ(n.Channels().size(), 1u);
  EXPECT_EQ(n.Channels()[0].name, "new");
}

TEST(LocalNotificationsTest, ADamagedFileIsSetAsideAndTheScheduleStartsEmpty) {
  SdkFrames frames;
  frames.Write("notifications.json", "{broken");
  LocalNotifications n;
  EXPECT_TRUE(n.Scheduled().empty());
  EXPECT_EQ(n.Schedule(Note("a", 1)), 1);
  // The damaged text has to be moved away before Schedule writes, or the new file would replace
  // it.
  EXPECT_EQ(frames.Read("notifications.json.bad"), "{broken");
  EXPECT_EQ(frames.Count(engine::LogType::Error), 0);
}

}  // namespace

TEST(LocalNotificationsTest, EachStartRegistersItsChannelWithoutWritingAnUnchangedFile) {
  SdkFrames frames;
  int writes = 0;
  // Puts the normal rename back in its destructor, also when the test ends early. The replacement
  // refers to the local counter and must not outlive it.
  struct CountRenames {
    explicit CountRenames(int& writes) {
      engine::detail::SetRenameFunction([&writes](const char* from, const char* to) {
        ++writes;
        // Still does the real rename, so that the objects created later can read what was saved.
        return std::rename(from, to);
      });
    }
    ~CountRenames() { engine::detail::SetRenameFunction(nullptr); }
  } counting(writes);
  const NotificationChannel channel{"Kestovar", "Kestovar", "Kestovar"};
  LocalNotifications().RegisterChannel(channel);
  EXPECT_EQ(writes, 1);
  const std::string written = frames.Read("notifications.json");
  // The next starts: the same channel, nothing to write; a changed one is written.
  LocalNotifications().RegisterChannel(channel);
  LocalNotifications().RegisterChannel(channel);
  // The count catches a rewrite with identical content, which the comparison of the text below
  // could not show.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(frames.Read("notifications.json"), written);
  // The id is the same and only the name differs, which is enough to count as a change.
  LocalNotifications().RegisterChannel({"Kestovar", "renamed", "Kestovar"});
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(LocalNotifications().Channels()[0].name, "renamed");
}
