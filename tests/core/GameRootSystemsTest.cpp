#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "core/GameRoot.h"
#include "engine/testing/Harness.h"

namespace {

// Two systems of a test's own that say when they go.
std::vector<std::string>& Gone() {
  static std::vector<std::string> gone;
  return gone;
}
struct First {
  virtual ~First() { Gone().push_back(name); }
  std::string name = "First";
};
struct Second {
  ~Second() { Gone().push_back("Second"); }
};
struct RecordingFirst : First {
  RecordingFirst() { name = "RecordingFirst"; }
};

Kestovar::GameEntries TwoSystems() {
  return Kestovar::GameEntries{{},
                     {{"First", [](GameRoot& root) { root.Make<First>(); }},
                      {"Second", [](GameRoot& root) { root.Make<Second>(); }}}};
}

struct GameRootSystemsTest : ::testing::Test {
  GameRootSystemsTest() { Gone().clear(); }
  engine::testing::Harness h;
};

TEST_F(GameRootSystemsTest, TheSystemsGoInTheReverseOrderOfTheirMaking) {
  {
    GameRoot root(TwoSystems());
    EXPECT_NE(root.Find<First>(), nullptr);
    EXPECT_NE(root.Find<Second>(), nullptr);
    EXPECT_TRUE(Gone().empty());
  }
  EXPECT_EQ(Gone(), (std::vector<std::string>{"Second", "First"}));
}

TEST_F(GameRootSystemsTest, ADoubleTakesThePlaceOfTheClassItStandsInFor) {
  {
    GameRoot root(TwoSystems());
    First* made = root.Find<First>();
    root.Replace<First>(std::make_unique<RecordingFirst>());
    // The replaced system goes at once; the accessor's class now finds the double.
    EXPECT_EQ(Gone(), std::vector<std::string>{"First"});
    ASSERT_NE(root.Find<First>(), nullptr);
    EXPECT_NE(root.Find<First>(), made);
    EXPECT_EQ(root.Find<First>()->name, "RecordingFirst");
    EXPECT_EQ(root.Find<RecordingFirst>(), nullptr);
    // None leaves the running one.
    root.Replace<First>(nullptr);
    EXPECT_EQ(root.Find<First>()->name, "RecordingFirst");
    Gone().clear();
  }
  // The double goes where the system it replaced would have gone.
  EXPECT_EQ(Gone(), (std::vector<std::string>{"Second", "RecordingFirst"}));
}

TEST_F(GameRootSystemsTest, AClassNoEntryMadeIsFoundAsNone) {
  GameRoot root(TwoSystems());
  EXPECT_EQ(root.Find<RecordingFirst>(), nullptr);
  // A double of a class the entries did not make joins the root.
  root.Replace<RecordingFirst>(std::make_unique<RecordingFirst>());
  EXPECT_NE(root.Find<RecordingFirst>(), nullptr);
}

TEST(GameRootSystemsDeathTest, AnAccessorOfASystemNoEntryMadeStopsTheRunNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GameRoot root;
        root.QuestSystem();
      },
      "QuestSystem");
}

}  // namespace
