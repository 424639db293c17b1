#include <gtest/gtest.h>

#include "core/DeveloperTools.h"

#if YUVANTRA_DEVELOPER_TOOLS
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/player/PlayerContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/system/BigInteger.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "platform/CheatWindow.h"
#include "tests/platform/PlatformGame.h"
#include "tutorial/TutorialSystem.h"

namespace {

using platform_test::PlatformGame;
using Kestovar::PlayerContext;

// A booted game that kept its cheat window, as a start with --cheats does.
struct CheatGame : PlatformGame {
  bool Start() {
    GameRoot::KeepCheatWindow = true;
    if (!BootAndCount()) return false;
    return root().CheatWindow && window();
  }
  CheatWindow* window() {
    auto* object = root().CheatWindow.get();
    return object ? object->GetComponent<CheatWindow>() : nullptr;
  }
  // Types the text and runs the command.
  void Run(const std::string& input, const std::function<void(CheatWindow&)>& command) {
    window()->inputField->text = input;
    command(*window());
  }
  UserDataSystem& data() { return root().UserData(); }
  IUserDataMode& mode() { return *data().CurMode; }
  void TapCorner(int times) {
    for (int i = 0; i < times; ++i) {
      h.PointerDown({40, 1880});
      h.Step();
      h.PointerUp({40, 1880});
      h.Step();
    }
  }
};

TEST(CheatWindowTest, CurrenciesAddTheInputAndTheThirtyTwoBitOnesStopAtTheirLargestValue) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.mode().Material().Value(1000);
  game.Run("2147483000", [](CheatWindow& w) { w.SetMaterial(); });
  EXPECT_EQ(game.mode().Material().Value(), INT_MAX);
  EXPECT_EQ(game.window()->inputField->text, "");

  game.data().Cash.Value(1000);
  game.Run("2147483000", [](CheatWindow& w) { w.SetCash(); });
  EXPECT_EQ(game.data().Cash.Value(), INT_MAX);
  game.data().Cash.Value(10);
  game.Run("99999999999999999999", [](CheatWindow& w) { w.SetCash(); });
  EXPECT_EQ(game.data().Cash.Value(), INT_MAX);

  const engine::BigInteger before = game.mode().Money().Value();
  game.Run("123456789012345678901", [](CheatWindow& w) { w.SetMoney(); });
  EXPECT_EQ(game.mode().Money().Value(), before + engine::BigInteger::Parse("123456789012345678901"));

  const engine::BigInteger runes = game.data().Rune.Value();
  game.Run("500", [](CheatWindow& w) { w.SetRune(); });
  EXPECT_EQ(game.data().Rune.Value(), runes + engine::BigInteger(500));
}

TEST(CheatWindowTest, AnInputThatDoesNotParseChangesNothing) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.mode().Material().Value(7);
  game.data().Cash.Value(8);
  const float scale = engine::Time::timeScale();
  const engine::BigInteger money = game.mode().Money().Value();
  const int order = game.mode().QuestData()->CurQuestOrderProperty.Value();
  const auto tutorials = game.data().Tutorial;
  for (const char* input : {"", "12a", "1 000", "0x10", "abc", "1.5"}) {
    SCOPED_TRACE(input);
    for (auto command : {&CheatWindow::SetMoney, &CheatWindow::SetMaterial, &CheatWindow::SetCash,
                         &CheatWindow::GameSpeed, &CheatWindow::QuestJump, &CheatWindow::StartTutorial,
                         &CheatWindow::AddHero, &CheatWindow::AddItem}) {
      game.Run(input, [command](CheatWindow& w) { (w.*command)(); });
      EXPECT_EQ(game.window()->inputField->text, input);
    }
  }
  EXPECT_EQ(game.mode().Material().Value(), 7);
  EXPECT_EQ(game.data().Cash.Value(), 8);
  EXPECT_EQ(game.mode().Money().Value(), money);
  EXPECT_EQ(engine::Time::timeScale(), scale);
  EXPECT_EQ(game.mode().QuestData()->CurQuestOrderProperty.Value(), order);
  EXPECT_EQ(game.data().Tutorial, tutorials);
}

TEST(CheatWindowTest, GameSpeedSetsTheTimeScaleButRefusesANegativeOne) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.Run("3", [](CheatWindow& w) { w.GameSpeed(); });
  EXPECT_EQ(engine::Time::timeScale(), 3.0f);
  game.Run("-2", [](CheatWindow& w) { w.GameSpeed(); });
  EXPECT_EQ(engine::Time::timeScale(), 3.0f);
  EXPECT_TRUE(game.Logged("below 0"));
  game.Run("0", [](CheatWindow& w) { w.GameSpeed(); });
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST(CheatWindowTest, StartTutorialRunsAClearedTutorialAgain) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  auto& tutorials = game.data().Tutorial;
  if (std::find(tutorials.begin(), tutorials.end(), "3") == tutorials.end()) tutorials.push_back("3");
  auto& system = game.root().TutorialSystem();
  // Nothing else runs, so the map of "3" is what starts.
  ASSERT_TRUE(game.h.StepUntil([&] { return !system.IsActive(""); }, 30));
  bool started = false;
  system.OnTutorialStart = [&] { started = system.IsActive("3"); };
  game.Run("3", [](CheatWindow& w) { w.StartTutorial(); });
  EXPECT_TRUE(game.h.StepUntil([&] { return started; }, 5));
  EXPECT_EQ(std::count(tutorials.begin(), tutorials.end(), "3"), 1);
}

TEST(CheatWindowTest, TutorialAllClearMarksOneToNineteenClearedWithADeferredSave) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.data().Tutorial = {"5", "review"};
  game.window()->TutorialAllClear();
  std::vector<std::string> expected = {"5", "review"};
  for (int key = 1; key <= 19; ++key)
    if (key != 5) expected.push_back(std::to_string(key));
  EXPECT_EQ(game.data().Tutorial, expected);
  EXPECT_TRUE(game.data().saving);
}

TEST(CheatWindowTest, QuestJumpKeepsAnAccumulatingKindsValueAndRestartsAnyOther) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  auto kinds = PlayerContext::Table<Kestovar::QuestBasic>();
  ASSERT_TRUE(quests && kinds);
  int accumulating = -1, single = -1;
  for (const auto& row : quests->DataList()) {
    auto kind = row ? kinds->GetData(row->quest_type()) : nullptr;
    if (!kind || row->quest_order() == 1) continue;
    if (kind->type() == 1 && single < 0) single = row->quest_order();
    if (kind->type() != 1 && accumulating < 0) accumulating = row->quest_order();
  }
  ASSERT_GT(accumulating, 0);
  ASSERT_GT(single, 0);
  QuestData& quest = *game.mode().QuestData();

  const int accType = quests->GetData(accumulating)->quest_type();
  quest.GetAccQV(accType).Value(engine::BigInteger(42));
  quest.NoneAccQuestValue.Value(engine::BigInteger(9));
  game.Run(std::to_string(accumulating), [](CheatWindow& w) { w.QuestJump(); });
  EXPECT_EQ(quest.CurQuestOrderProperty.Value(), accumulating);
  EXPECT_EQ(quest.GetProperty(accumulating)->Value(), engine::BigInteger(42));

  game.Run(std::to_string(single), [](CheatWindow& w) { w.QuestJump(); });
  EXPECT_EQ(quest.CurQuestOrderProperty.Value(), single);
  EXPECT_EQ(quest.NoneAccQuestValue.Value(), engine::BigInteger(0));
  EXPECT_EQ(quest.GetAccQV(accType).Value(), engine::BigInteger(42));

  game.Run("987654", [](CheatWindow& w) { w.QuestJump(); });
  EXPECT_EQ(quest.CurQuestOrderProperty.Value(), single);
}

TEST(CheatWindowTest, WhileShownQAndWMoveTheDailyDungeonsTimeNeverBelowZero) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  auto& remain = game.mode().DungeonData()->RemainTime;
  remain.Value(1000);
  game.h.PressKey(engine::KeyCode::Q);  // hidden: nothing
  game.h.Step();
  EXPECT_EQ(remain.Value(), 1000);

  game.root().SetCheatWindow(true);
  game.h.PressKey(engine::KeyCode::Q);
  game.h.Step();
  EXPECT_EQ(remain.Value(), 2800);
  game.h.PressKey(engine::KeyCode::W);
  game.h.Step();
  EXPECT_EQ(remain.Value(), 1000);
  game.h.PressKey(engine::KeyCode::W);
  game.h.Step();
  EXPECT_EQ(remain.Value(), 0);
}

TEST(CheatWindowTest, FiveQuickTapsInTheCornerShowAKeptWindow) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.Stepped("CheatWindow kept"));
  engine::GameObject* window = game.root().CheatWindow.get();
  game.TapCorner(4);
  EXPECT_FALSE(window->activeSelf());
  // A tap elsewhere starts the count again.
  game.h.PointerDown({540, 960});
  game.h.Step();
  game.h.PointerUp({540, 960});
  game.h.Step();
  game.TapCorner(1);
  EXPECT_FALSE(window->activeSelf());
  game.TapCorner(4);
  EXPECT_TRUE(window->activeSelf());
}

TEST(CheatWindowTest, TapsSpreadOverMoreThanTwoSecondsShowNothing) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  engine::GameObject* window = game.root().CheatWindow.get();
  for (int i = 0; i < 5; ++i) {
    game.TapCorner(1);
    game.h.StepSeconds(0.6);
  }
  EXPECT_FALSE(window->activeSelf());
}

TEST(CheatWindowTest, WithoutTheSwitchStartUpDestroysTheWindowAndTheGestureShowsNothing) {
  PlatformGame game;
  ASSERT_TRUE(game.BootAndCount());
  EXPECT_TRUE(game.Stepped("CheatWindow destroyed"));
  EXPECT_FALSE(game.root().CheatWindow);
  EXPECT_EQ(game.h.Find("//CheatWindow"), nullptr);
  game.root().SetCheatWindow(true);
  for (int i = 0; i < 5; ++i) {
    game.h.PointerDown({40, 1880});
    game.h.Step();
    game.h.PointerUp({40, 1880});
    game.h.Step();
  }
  EXPECT_EQ(game.h.Find("//CheatWindow"), nullptr);
}

}  // namespace
#endif
