/*
 * Boots a whole game for each test and drives the developer cheat window the way a tester would:
 * text goes into the input field, a command runs on the window component, and the result is read
 * back from the player's data. Most tests share CheatGame, whose Start must succeed before its
 * other helpers are used, since they dereference the window and the user data. The later tests
 * work through keys and taps instead, and through the list of drawn items. The last one boots a
 * plain PlatformGame to cover a start without the window. The tests are compiled only when the
 * developer tools are switched on.
 */
#include <gtest/gtest.h>

#include "core/DeveloperTools.h"

#if YUVANTRA_DEVELOPER_TOOLS
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/GameType.h"
#include "data/player/DungeonData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HistoryCondition.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/render/DrawList.h"
#include "engine/system/BigInteger.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/CheatWindow.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "tests/platform/PlatformGame.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameAllUnitBuyUI.h"

namespace {

using Kestovar::PlayerContext;
using platform_test::PlatformGame;

// A booted game that kept its cheat window, as a start with --cheats does.
struct CheatGame : PlatformGame {
  // The flag has to be set before the boot, because start-up is where the window is either kept or
  // destroyed. The result is false when the boot fails, the object is gone or it lacks its
  // component, so a test that asserts it can use window() without a null check.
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
    // The text must be in place before the command, which reads the field when it runs. Taking a
    // callable rather than a member pointer lets a test pass arguments too, as with
    // SetBarracksLevel(2).
    window()->inputField->text = input;
    command(*window());
  }
  UserDataSystem& data() { return root().UserData(); }
  IUserDataMode& mode() { return *data().CurMode; }
  // A frame is stepped after the press and another after the release, so the game sees the two as
  // separate events. One tap therefore takes two frames, and several taps in one call count as
  // quick ones.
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
  // 1000 + 2147483000 is 2147484000, which is 353 above INT_MAX (2147483647). A plain 32-bit
  // addition would overflow, so this pair of numbers tells clamping from wrapping.
  game.mode().Material().Value(1000);
  game.Run("2147483000", [](CheatWindow& w) { w.SetMaterial(); });
  EXPECT_EQ(game.mode().Material().Value(), INT_MAX);
  // A command that succeeds empties the field. The test of unparsable inputs relies on the
  // opposite: there the text stays.
  EXPECT_EQ(game.window()->inputField->text, "");

  game.data().Cash.Value(1000);
  game.Run("2147483000", [](CheatWindow& w) { w.SetCash(); });
  EXPECT_EQ(game.data().Cash.Value(), INT_MAX);
  // Cash goes back to 10 so that reaching the limit again is a visible change. The twenty-digit
  // input does not fit even in 64 bits, yet it has to count as a very large number and not as a
  // failed parse.
  game.data().Cash.Value(10);
  game.Run("99999999999999999999", [](CheatWindow& w) { w.SetCash(); });
  EXPECT_EQ(game.data().Cash.Value(), INT_MAX);

  // Money and runes are big integers without the 32-bit limit, so the sum must be exact to the
  // last digit. The starting amount is read first because the test does not set it.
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
  // Copies of the state before any command runs. The tutorial list is copied by value, since a
  // reference would change together with the data and compare equal to itself.
  const float scale = engine::Time::timeScale();
  const engine::BigInteger money = game.mode().Money().Value();
  const int order = game.mode().QuestData()->CurQuestOrderProperty.Value();
  const auto tutorials = game.data().Tutorial;
  // Besides empty and purely alphabetic text, these inputs begin with valid digits: "12a", "1
  // 000", "0x10" and "1.5" would pass as 12, 1, 0 and 1 if parsing stopped at the first bad
  // character. The whole text has to be a number.
  for (const char* input : {"", "12a", "1 000", "0x10", "abc", "1.5"}) {
    SCOPED_TRACE(input);
    for (auto command : {&CheatWindow::SetMoney, &CheatWindow::SetMaterial, &CheatWindow::SetCash,
                         &CheatWindow::GameSpeed, &CheatWindow::QuestJump, &CheatWindow::StartTutorial,
                         &CheatWindow::AddHero, &CheatWindow::AddItem}) {
      // The field keeps its text after a failed parse, which is the sign that the command gave up
      // before its normal clearing step.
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
  // The scale is still 3 from the command before, so a refused -2 can be told from one clamped to
  // 0. Zero itself is the lowest accepted value and stops scaled time.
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
  // The key must already be in the cleared list, or the test would only show a first run. It is
  // added only when absent, so that the count of one at the end holds.
  if (std::find(tutorials.begin(), tutorials.end(), "3") == tutorials.end()) tutorials.push_back("3");
  auto& system = game.root().TutorialSystem();
  // Nothing else runs, so the map of "3" is what starts.
  ASSERT_TRUE(game.h.StepUntil([&] { return !system.IsActive(""); }, 30));
  // The active tutorial is recorded inside the start callback, so the check does not depend on the
  // tutorial still being active when StepUntil next looks.
  bool started = false;
  system.OnTutorialStart = [&] { started = system.IsActive("3"); };
  game.Run("3", [](CheatWindow& w) { w.StartTutorial(); });
  EXPECT_TRUE(game.h.StepUntil([&] { return started; }, 5));
  // The list is read through a reference, so this sees the live data: running the tutorial again
  // has neither removed its entry nor added a second one.
  EXPECT_EQ(std::count(tutorials.begin(), tutorials.end(), "3"), 1);
}

TEST(CheatWindowTest, TutorialAllClearMarksOneToNineteenClearedWithADeferredSave) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  // "5" lies inside the range that the command fills and "review" outside it. Together they show
  // that existing entries keep their place and that no key is added twice.
  game.data().Tutorial = {"5", "review"};
  game.window()->TutorialAllClear();
  // The missing keys follow the old entries in rising order: 5, review, 1 to 4, then 6 to 19,
  // which makes 20 entries.
  std::vector<std::string> expected = {"5", "review"};
  for (int key = 1; key <= 19; ++key)
    if (key != 5) expected.push_back(std::to_string(key));
  EXPECT_EQ(game.data().Tutorial, expected);
  // The flag tells that a save has been requested; the test does not wait for it to be carried
  // out.
  EXPECT_TRUE(game.data().saving);
}

TEST(CheatWindowTest, TutorialAllClearWithThePagerUnlocksItsTabsAndTheVillageButtons) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.root().ChangeGameType(GameType::Main, false);
  Kestovar::UISystem& ui = game.root().UISystem();
  HUDBottom* bottom = nullptr;
  // The predicate also assigns bottom, which is null until the HUD exists. Its village page has to
  // be there too, because the buttons checked below belong to it.
  ASSERT_TRUE(game.h.StepUntil([&] { return (bottom = ui.GetUI<HUDBottom>()) && bottom->IngameUI(); }, 60));
  PageIngame* village = bottom->IngameUI();
  ASSERT_TRUE(village->labBtn && village->upgradeBtn && bottom->farmBtn);
  // A new player's village: the farm tab locked, the two village buttons not shown yet.
  EXPECT_TRUE(bottom->farmBtn->LockState());
  EXPECT_FALSE(village->labBtn->gameObject().activeSelf());
  EXPECT_FALSE(village->upgradeBtn->gameObject().activeSelf());
  // Set by hand so that the command has something to turn off. Without this the last check could
  // pass on a value that was false all along.
  InGameAllUnitBuyUI::TutorialPrice = true;
  game.window()->TutorialAllClear();
  game.h.StepSeconds(3);  // the unlock animations
  for (BottomComponent* tab : {bottom->farmBtn.get(), bottom->heroBtn.get(), bottom->shopBtn.get()}) {
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->LockState());
  }
  EXPECT_TRUE(village->labBtn->gameObject().activeSelf());
  EXPECT_TRUE(village->upgradeBtn->gameObject().activeSelf());
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
}

TEST(CheatWindowTest, QuestJumpKeepsAnAccumulatingKindsValueAndRestartsAnyOther) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  auto kinds = PlayerContext::Table<Kestovar::QuestBasic>();
  ASSERT_TRUE(quests && kinds);
  // Picks one quest of each sort from the tables instead of fixed numbers, so the test survives
  // changes to the quest data. Type 1 is the sort that starts over; any other type accumulates. A
  // value left at -1 means none was found and fails the asserts below.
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

  // GetData is given the order found above, so the quest table must be keyed by quest order.
  const int accType = quests->GetData(accumulating)->quest_type();
  // The two counters get different values, 42 and 9, so the result after a jump shows which one
  // the quest reads.
  quest.GetAccQV(accType).Value(engine::BigInteger(42));
  quest.NoneAccQuestValue.Value(engine::BigInteger(9));
  game.Run(std::to_string(accumulating), [](CheatWindow& w) { w.QuestJump(); });
  EXPECT_EQ(quest.CurQuestOrderProperty.Value(), accumulating);
  EXPECT_EQ(quest.GetProperty(accumulating)->Value(), engine::BigInteger(42));

  // The jump to the single quest leaves its counter at 0, while the 42 of the accumulating kind
  // must survive, as that counter belongs to the kind and not to the current quest.
  game.Run(std::to_string(single), [](CheatWindow& w) { w.QuestJump(); });
  EXPECT_EQ(quest.CurQuestOrderProperty.Value(), single);
  EXPECT_EQ(quest.NoneAccQuestValue.Value(), engine::BigInteger(0));
  EXPECT_EQ(quest.GetAccQV(accType).Value(), engine::BigInteger(42));

  // This input parses but is no usable order, so the current quest has to stay where the last jump
  // put it.
  game.Run("987654", [](CheatWindow& w) { w.QuestJump(); });
  EXPECT_EQ(quest.CurQuestOrderProperty.Value(), single);
}

TEST(CheatWindowTest, TheVillageCommandsChangeTheirRecordsWithinTheirBounds) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.root().ChangeGameType(GameType::Main, false);
  game.h.StepSeconds(2);
  StageData& stage = *game.mode().StageData();
  CheatWindow& w = *game.window();

  const int floors = stage.NextOpenOrder;
  w.OpenFacility();
  EXPECT_EQ(stage.NextOpenOrder, floors + 1);

  // Starts one below the number of slots and adds twice: the first call reaches the limit and the
  // second must do nothing.
  stage.activeHeroSlot.Value(stage.HeroSlot.Count() - 1);
  w.AddHeroSlot();
  w.AddHeroSlot();
  EXPECT_EQ(stage.activeHeroSlot.Value(), stage.HeroSlot.Count());

  EraData& era = *stage.EraState;
  const int torches = era.EraItemProperty.Value(), level = era.PassLevelProperty.Value();
  w.AddEraItem();
  w.EraLevelUp();
  EXPECT_EQ(era.EraItemProperty.Value(), torches + 1);
  EXPECT_EQ(era.PassLevelProperty.Value(), level + 1);
  const int eraBefore = era.CurrentEraProperty.Value();
  w.AddEra();
  EXPECT_EQ(era.CurrentEraProperty.Value(), eraBefore + 1);

  // The list starts with one foreign, unrewarded entry. Matching the table in size and row by row
  // then proves that the command replaces the list rather than appending to it.
  game.data().CompleteHistory = {HistoryData(999, false)};
  w.HistoryClear();
  auto conditions = PlayerContext::Table<Kestovar::HistoryCondition>();
  ASSERT_TRUE(conditions);
  ASSERT_EQ(game.data().CompleteHistory.size(), conditions->DataList().size());
  for (std::size_t i = 0; i < conditions->DataList().size(); ++i) {
    EXPECT_EQ(game.data().CompleteHistory[i].HistoryIdx, conditions->DataList()[i]->idx());
    EXPECT_TRUE(game.data().CompleteHistory[i].ReceviedReward);
  }

  // The argument selects the barracks and the typed text is the level. After 4 is set, 0 must be
  // refused and leave 4 in place.
  game.Run("4", [](CheatWindow& c) { c.SetBarracksLevel(2); });
  EXPECT_EQ(stage.UpgradeData->GetLevel(2), 4);
  game.Run("0", [](CheatWindow& c) { c.SetBarracksLevel(2); });
  EXPECT_EQ(stage.UpgradeData->GetLevel(2), 4);

  // The army is emptied first, so the final count comes from this command alone: a request for a
  // million units stops at MAX_UNIT.
  stage.ClearUnit();
  game.Run("1000000", [](CheatWindow& c) { c.AddUnit(1); });
  EXPECT_EQ(stage.UnitList.Count(), stage.MAX_UNIT);
  w.RemoveUnitList();
  EXPECT_EQ(stage.UnitList.Count(), 0);

  // Values are copied out because the command changes the same hero objects in place, and both the
  // old card count and the old lock state are needed afterwards.
  struct Cards {
    int idx, count;
    bool locked;
  };
  std::vector<Cards> cards;
  for (const auto& [idx, hero] : stage.HeroState) cards.push_back({idx, hero->CardCount, hero->IsLock});
  ASSERT_FALSE(cards.empty());
  // Ten cards go to each hero: an unlocked one with 3 cards ends at 13, while a locked one with 0
  // ends unlocked at 9.
  w.AddHeroAll();
  for (const Cards& before : cards) {
    const auto& hero = *stage.HeroState.at(before.idx);
    EXPECT_FALSE(hero.IsLock) << before.idx;
    // A locked hero's first card unlocks it and is not counted.
    EXPECT_EQ(hero.CardCount, before.count + (before.locked ? 9 : 10)) << before.idx;
  }

  auto& quests = *game.mode().QuestData();
  quests.GetAccQV(1).Value(engine::BigInteger(3));
  w.AllclearQuest();
  for (const auto& entry : quests.QuestValues)
    EXPECT_EQ(entry.second->Value(), engine::BigInteger(1'000'000'000));
  EXPECT_TRUE(game.data().saving);
}

TEST(CheatWindowTest, CreateHeroUnitWalksAUnitOrHeroOutOfItsBarracksIntoTheArmy) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  game.root().ChangeGameType(GameType::Main, false);
  game.h.StepSeconds(2);
  StageData& stage = *game.mode().StageData();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>();
  ASSERT_TRUE(heroes && units && barracks && !heroes->DataList().empty() && !units->DataList().empty());
  const auto& hero = heroes->DataList().front();
  const auto& unit = units->DataList().front();
  // The first barracks of the hero's property type, and of the unit's own barracks' type.
  auto firstOfType = [&](int type) {
    for (const auto& row : barracks->DataList())
      if (row->property_type() == type) return row->idx();
    return 0;
  };
  // A hero row carries its property type itself, but a unit row leads to it through its barracks.
  // The expected exit is the first barracks of that type, which need not be the unit's own.
  const int heroBarracks = firstOfType(hero->property_type());
  const int unitBarracks = firstOfType(barracks->GetData(unit->barracks_idx())->property_type());

  stage.ClearUnit();
  game.Run(std::to_string(hero->idx()), [](CheatWindow& w) { w.CreateHeroUnit(); });
  game.Run(std::to_string(unit->idx()), [](CheatWindow& w) { w.CreateHeroUnit(); });
  EXPECT_EQ(stage.UnitList.Count(), 0) << "the army counts a walker once it has been made";
  ASSERT_TRUE(game.h.StepUntil([&] { return stage.UnitList.Count() == 2; }, 5));
  // Both lists are sorted before comparing, so the test does not depend on which of the two
  // walkers arrives first.
  std::vector<std::pair<int, int>> army;
  for (const auto& entry : stage.UnitList) army.emplace_back(entry->idx, entry->spawnBarrackIdx);
  std::sort(army.begin(), army.end());
  std::vector<std::pair<int, int>> expected = {{hero->idx(), heroBarracks}, {unit->idx(), unitBarracks}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(army, expected);

  // A number that matches no unit or hero adds nobody; the frames give a mistaken walker some time
  // to show up.
  game.Run("424242", [](CheatWindow& w) { w.CreateHeroUnit(); });
  game.h.Step(10);
  EXPECT_EQ(stage.UnitList.Count(), 2);
}

TEST(CheatWindowTest, WhileShownQAndWMoveTheDailyDungeonsTimeNeverBelowZero) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  auto& remain = game.mode().DungeonData()->RemainTime;
  // One key press moves the time by 1800. From 1000, Q gives 2800 and W returns to 1000; a second
  // W would give -800, so it stops at 0.
  remain.Value(1000);
  // This press comes before SetCheatWindow(true), so it shows that the keys are ignored while the
  // window exists but is hidden.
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
  // This is the fifth corner tap overall, but the first since the tap elsewhere. Had the count not
  // restarted, the window would show here; four more taps make the five in a row.
  game.TapCorner(1);
  EXPECT_FALSE(window->activeSelf());
  game.TapCorner(4);
  EXPECT_TRUE(window->activeSelf());
}

TEST(CheatWindowTest, AShownWindowIsDrawnAboveEverythingWithAButtonPerCommand) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  // The village with its pages and HUD under the window.
  game.root().ChangeGameType(GameType::Main, false);
  game.h.StepSeconds(2);
  game.root().SetCheatWindow(true);
  game.h.Step(2);
  const engine::DrawList& drawn = game.h.lastDrawList();
  // The list is in drawing order: from the window's backdrop on, everything drawn is the window's.
  std::size_t back = drawn.size();
  // An index equal to the list's size stands for "backdrop not found yet". Until it is found no
  // item satisfies i > back, so the order check skips what lies below the window.
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const engine::DrawItem& item = drawn[i];
    if (item.objectName == "CheatWindowBack" && back == drawn.size()) back = i;
    if (i > back) {
      EXPECT_EQ(item.sortingOrder, CheatWindow::SortingOrder)
          << item.objectName << " layer " << item.sortingLayer;
    }
    if (item.kind == engine::DrawItem::Label)
      for (const auto& run : item.runs) labels.push_back(run.text);
  }
  ASSERT_LT(back, drawn.size());
  // Something must come before the backdrop, otherwise the window would be on top merely because
  // nothing else was drawn.
  EXPECT_GT(back, 0u) << "nothing of the game drawn under the window";
  for (const char* command : {"SetMoney", "TutorialAllClear", "QuestJump", "SetBarracksLevel 3", "Close"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), command), labels.end()) << command;
}

TEST(CheatWindowTest, TapsSpreadOverMoreThanTwoSecondsShowNothing) {
  CheatGame game;
  ASSERT_TRUE(game.Start());
  engine::GameObject* window = game.root().CheatWindow.get();
  // Four pauses of 0.6 seconds separate the first tap from the fifth. That makes at least 2.4
  // seconds, just over the limit of two, although no single pause is long.
  for (int i = 0; i < 5; ++i) {
    game.TapCorner(1);
    game.h.StepSeconds(0.6);
  }
  EXPECT_FALSE(window->activeSelf());
}

TEST(CheatWindowTest, WithoutTheSwitchStartUpDestroysTheWindowAndTheGestureShowsNothing) {
  // Uses the base game because CheatGame::Start would set the keep flag. The flag must be false
  // when this boot runs, so a value set by another test must not carry over.
  PlatformGame game;
  ASSERT_TRUE(game.BootAndCount());
  EXPECT_TRUE(game.Stepped("CheatWindow destroyed"));
  EXPECT_FALSE(game.root().CheatWindow);
  EXPECT_EQ(game.h.Find("//CheatWindow"), nullptr);
  // Asking for the window directly has to be harmless when it was destroyed, and must not create a
  // new one; the five taps then try the gesture as well.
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
