// The way into the daily dungeon: the stage map's button that waits for nine heroes, the lobby with
// its choice of nine, its counters and its enter button, and the party slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_screens/DailyDungeonButton.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemDungeonHeroSlot.h"
#include "battle_screens/PageDungeon.h"
#include "battle_screens/PopupDungeon.h"
#include "core/Utility.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/battle_screens/DungeonScreensFixture.h"

namespace {

// Shared steps for the button, lobby and slot tests. Button and Lobby build the screens, Tap
// chooses a hero through the row that shows it, and Slots, Offered and Marked read back what the
// player would see. Heroes and the time left have to be set up before a screen is built when a
// test is about its first state.
class DailyDungeonLobbyTest : public DungeonScreensFixture {
 protected:
  // A button as the stage map's builder makes it: created whole, then set up.
  DailyDungeonButton& Button() {
    // The template is registered once for each test, however many buttons the test builds from it.
    if (!registered) {
      h.catalog().RegisterTemplate(
          "Test/DungeonBtn", "DungeonBtn",
          [](engine::GameObject& object) { DailyDungeonButton::Build(object); }, true);
      registered = true;
    }
    auto object = h.catalog().BuildNow("Test/DungeonBtn", nullptr);
    // The caller gets just the component, so the fixture keeps the reference to the object.
    buttons.push_back(object);
    return *object->GetComponent<DailyDungeonButton>();
  }
  PopupDungeon& Lobby() {
    // Init runs in the opening callback, and the frames after it let the opening pass before a
    // test taps anything.
    PopupDungeon* lobby = Open<PopupDungeon>([](PopupDungeon& p) { p.Init(); });
    h.StepSeconds(0.6);
    return *lobby;
  }
  // The lobby's row that shows the hero, or none.
  ItemBattleCharacterHero* RowOf(PopupDungeon& lobby, int hero) {
    // Inactive rows are passed over, since a row that is switched off may still carry the hero it
    // showed earlier.
    for (auto& row : lobby.listItemBattle)
      if (row && row->gameObject().activeSelf() && row->HeroIdx() == hero) return row.get();
    return nullptr;
  }
  void Tap(PopupDungeon& lobby, int hero) {
    ItemBattleCharacterHero* row = RowOf(lobby, hero);
    // A failed ASSERT leaves this helper, not the test that called it. The hero's number in the
    // message tells which tap went wrong.
    ASSERT_TRUE(row) << hero;
    row->OnClickSelectBtn();
  }
  static std::vector<int> Slots(const PopupDungeon& lobby) {
    std::vector<int> out;
    // An empty slot appears as -1, so the result has an entry for each slot and shows the gaps
    // too.
    for (const auto& slot : lobby.dungeonHeroSlots) out.push_back(slot->HeroIdx);
    return out;
  }
  static std::vector<int> Offered(const PopupDungeon& lobby) {
    std::vector<int> out;
    for (const auto& row : lobby.listItemBattle)
      if (row && row->gameObject().activeSelf()) out.push_back(row->HeroIdx());
    return out;
  }
  static bool Marked(const ItemBattleCharacterHero& row) { return row.inSlotObj->activeSelf(); }

  std::vector<engine::Ref<engine::GameObject>> buttons;
  bool registered = false;
};

// ---- The stage map's button

TEST_F(DailyDungeonLobbyTest, TheButtonWaitsForANinthHeroThatMayEnterAndAnotherListenerOfTheGrantStillRuns) {
  // Eight heroes may enter. The three added below each miss one condition: the grade, the lock,
  // the table row. If one of them were counted, the button would show at once.
  Candidates(8);
  Candidate(50001, 1, 500);                       // grade 1
  auto locked = Candidate(50002, 2, 500, false);  // a grade 2 still locked
  locked->Create();
  OwnHero(50003, 100);  // no HeroBasic row
  int others = 0;
  // This listener is added before the button's own. It must hear both grants, also the one that
  // makes the button appear, whatever the button does with its own listener then.
  stage().OnAddHero.AddListener([&] { ++others; });
  DailyDungeonButton& button = Button();
  EXPECT_FALSE(button.gameObject().activeSelf());

  // The grant raises the event but adds nobody who may enter, so the button has to count again and
  // stay hidden.
  user().SetReward(2, 50001, engine::BigInteger(1));  // a grade-1 card
  EXPECT_FALSE(button.gameObject().activeSelf());
  user().SetReward(2, 50002, engine::BigInteger(1));  // unlocks a ninth that may enter
  EXPECT_TRUE(button.gameObject().activeSelf());
  EXPECT_EQ(others, 2);
}

TEST_F(DailyDungeonLobbyTest, AButtonThatIsGoneIsNotCalledByALaterGrant) {
  Candidates(8);
  auto locked = Candidate(50002, 2, 500, false);
  locked->Create();
  DailyDungeonButton& button = Button();
  // With eight heroes the button is still waiting, hence one listener. Without this check the zero
  // further down could also mean that it had never listened.
  ASSERT_EQ(stage().OnAddHero.listenerCount(), 1);
  engine::Destroy(&button.gameObject());
  // The destruction is carried through with the frame, so the listener is counted after a step.
  h.Step();
  EXPECT_EQ(stage().OnAddHero.listenerCount(), 0);
  user().SetReward(2, 50002, engine::BigInteger(1));
  // The grant does its work with the button gone: the hero is unlocked and no call reaches the
  // destroyed object.
  EXPECT_FALSE(locked->IsLock);
}

TEST_F(DailyDungeonLobbyTest, WithNineHeroesTheButtonShowsAtOnceAndItsTimeAndDotFollowTheDay) {
  Candidates(9);
  dungeon().RemainTime.Value(5400);
  DailyDungeonButton& button = Button();
  EXPECT_TRUE(button.gameObject().activeSelf());
  // With nine heroes there from the start, the button has nothing to wait for and adds no
  // listener.
  EXPECT_EQ(stage().OnAddHero.listenerCount(), 0);
  EXPECT_EQ(button.timeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(5400));
  EXPECT_TRUE(button.reddot->activeSelf());
  // The time changes on the button already built, so its text and dot must follow the value
  // without a new set-up. The dot goes out at 0 and is back with a single second left.
  dungeon().RemainTime.Value(0);
  EXPECT_EQ(button.timeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(0));
  EXPECT_FALSE(button.reddot->activeSelf());
  dungeon().RemainTime.Value(1);
  EXPECT_TRUE(button.reddot->activeSelf());
}

TEST_F(DailyDungeonLobbyTest, TheStageMapsDungeonButtonCarriesTheComponent) {
  // The shipped pager builds the stage map; its dungeon button is the one the entry rule answers.
  auto pager = h.catalog().BuildNow(Kestovar::UIPathTable::HUDBottom.Path, nullptr);
  ASSERT_TRUE(pager);
  bool found = false;
  // The argument true includes inactive objects. It is needed because the button hides itself
  // while fewer than nine heroes may enter.
  for (auto* button : pager->GetComponentsInChildren<DailyDungeonButton>(true)) {
    found = true;
    EXPECT_EQ(button->gameObject().name(), "DungeonBtn");
    EXPECT_TRUE(button->timeText);
    EXPECT_TRUE(button->reddot);
  }
  // The loop body would check nothing if the pager held no such button, so finding one is checked
  // separately.
  EXPECT_TRUE(found);
}

// ---- The lobby

TEST_F(DailyDungeonLobbyTest, TheLobbyOffersTheHeroesThatMayEnterAndOpeningForgetsTheLastChoice) {
  const std::vector<int> heroes = Candidates(10);
  // Each of these three must stay out of the list: one by its grade, one by its lock and one for
  // want of a HeroBasic row. The first two are stronger than the wounded or weak, so strength does
  // not let them in.
  Candidate(50001, 1, 900);
  Candidate(50002, 3, 900, false);
  OwnHero(50003, 100);
  dungeon().RemainTime.Value(100);
  PopupDungeon& lobby = Lobby();
  std::vector<int> offered = Offered(lobby);
  // Rows stand by power while heroes is in the order of its numbers, so the offer is sorted before
  // the two are compared.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, heroes);
  Tap(lobby, 40001);
  Tap(lobby, 40002);
  EXPECT_EQ(lobby.selectDungeonHeros, (std::vector<int>{40001, 40002}));
  lobby.Hide();
  h.StepSeconds(0.5);

  PopupDungeon& again = Lobby();
  // The lobby is kept and shown again, not rebuilt. Its choice, slots and marks would still be
  // there if opening did not clear them.
  EXPECT_EQ(&again, &lobby);
  EXPECT_TRUE(again.selectDungeonHeros.empty());
  EXPECT_EQ(Slots(again), std::vector<int>(9, -1));
  for (int h : heroes) EXPECT_FALSE(Marked(*RowOf(again, h))) << h;
}

TEST_F(DailyDungeonLobbyTest, ATenthHeroWithNineChosenChangesNothingAndFreeingOneMovesTheLaterSlotsUp) {
  const std::vector<int> heroes = Candidates(10);
  dungeon().RemainTime.Value(100);
  PopupDungeon& lobby = Lobby();
  const std::vector<int> nine(heroes.begin(), heroes.begin() + 9);
  for (int h : nine) Tap(lobby, h);
  EXPECT_EQ(Slots(lobby), nine);
  // All nine slots are taken, so the tap is ignored: it neither replaces a hero nor marks the row.
  Tap(lobby, heroes[9]);
  EXPECT_EQ(lobby.selectDungeonHeros, nine);
  EXPECT_FALSE(Marked(*RowOf(lobby, heroes[9])));

  // A second tap on a chosen hero frees it. With index 2 gone, the heroes at 3 to 8 move to 2 to 7
  // and the last slot reads -1, so no gap is left in the middle.
  Tap(lobby, nine[2]);
  std::vector<int> expected = nine;
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(lobby.selectDungeonHeros, expected);
  expected.push_back(-1);
  EXPECT_EQ(Slots(lobby), expected);
  EXPECT_FALSE(Marked(*RowOf(lobby, nine[2])));
  EXPECT_TRUE(Marked(*RowOf(lobby, nine[3])));
}

TEST_F(DailyDungeonLobbyTest, RowsStandChosenFirstThenByFullPowerAndTheirPlaceAndTapFollow) {
  // Power: 40001 300, 40002 500, 40003 300 (after 40001 in the records), 40004 100, 40005 400.
  const int power[] = {300, 500, 300, 100, 400};
  for (int i = 0; i < 5; ++i) Candidate(40001 + i, 2, power[i]);
  // Hit points do not count: the weakest is wounded to a tenth, the order stays.
  stage().GetHero(40004)->CurHp = 10;
  dungeon().RemainTime.Value(100);
  PopupDungeon& lobby = Lobby();
  // 40001 and 40003 both have 300. The tie keeps the order of the records, so the sort must not
  // swap equals.
  EXPECT_EQ(Offered(lobby), (std::vector<int>{40002, 40005, 40001, 40003, 40004}));
  Tap(lobby, 40004);
  Tap(lobby, 40003);
  // The two chosen heroes come first, ordered by power between themselves: 40003 with 300 stands
  // before 40004 with 100, although 40004 was tapped first. The others follow with 500, 400 and
  // 300.
  EXPECT_EQ(Offered(lobby), (std::vector<int>{40003, 40004, 40002, 40005, 40001}));
  for (size_t i = 0; i < lobby.listItemBattle.size(); ++i) {
    SCOPED_TRACE(i);
    // The place in the list, the slot number and the place among the siblings must move together.
    // A tap reports the slot number, so a stale one would choose another hero.
    EXPECT_EQ(lobby.listItemBattle[i]->slotIndex, static_cast<int>(i));
    EXPECT_EQ(lobby.listItemBattle[i]->transform().GetSiblingIndex(), static_cast<int>(i));
  }
  // A tap on the row now in first place is a tap on its hero.
  lobby.listItemBattle[0]->OnClickSelectBtn();
  // The first row now shows 40003, which was chosen, so the tap frees it and leaves 40004.
  EXPECT_EQ(lobby.selectDungeonHeros, std::vector<int>{40004});
}

TEST_F(DailyDungeonLobbyTest, QuickSelectTakesTheNineStrongestOrEveryoneWhenFewer) {
  struct Case {
    int heroes;
    size_t chosen;
    bool enter;
  };
  for (const Case c : {Case{12, 9, true}, Case{7, 7, false}}) {
    SCOPED_TRACE(c.heroes);
    // The records are emptied so that the second round has just its seven heroes, not the twelve
    // of the first as well. They also get numbers of their own.
    stage().HeroState.clear();
    const std::vector<int> heroes = Candidates(c.heroes, c.heroes == 12 ? 40001 : 60001);
    dungeon().RemainTime.Value(100);
    PopupDungeon& lobby = Lobby();
    // Quick select replaces the choice instead of filling it up. Of twelve heroes this weakest one
    // must drop out again; of seven it stays, but moves from first place to last.
    Tap(lobby, heroes[0]);  // the weakest, chosen by hand first
    lobby.quickBtn->onClick.Invoke();
    // Candidates grow stronger with their index: the last ones are the strongest.
    std::vector<int> strongest(heroes.rbegin(), heroes.rbegin() + static_cast<long>(c.chosen));
    EXPECT_EQ(lobby.selectDungeonHeros, strongest);
    // Seven chosen heroes are accepted as a choice, but entering takes nine.
    EXPECT_EQ(lobby.enterBtn->interactable(), c.enter);
    for (int h : heroes) {
      const bool in = std::find(strongest.begin(), strongest.end(), h) != strongest.end();
      EXPECT_EQ(Marked(*RowOf(lobby, h)), in) << h;
    }
    lobby.Hide();
    h.StepSeconds(0.5);
  }
}

TEST_F(DailyDungeonLobbyTest, EnterOpensExactlyWithTimeLeftAndNineChosenAndFollowsTheTime) {
  struct Case {
    int seconds;
    int chosen;
    bool open;
  };
  const std::vector<int> heroes = Candidates(9);
  dungeon().RemainTime.Value(100);
  PopupDungeon& lobby = Lobby();
  for (const Case c : {Case{100, 9, true}, Case{100, 8, false}, Case{0, 9, false}, Case{1, 9, true}}) {
    SCOPED_TRACE(c.seconds * 10 + c.chosen);
    // Init empties the choice. Without it the taps of the next case would free the heroes chosen
    // in the last one.
    lobby.Init();
    for (int i = 0; i < c.chosen; ++i) Tap(lobby, heroes[static_cast<size_t>(i)]);
    // The time is set after the taps, so the button must react to the time itself and not just to
    // a tap. In the last case the nine are chosen while the time is still 0, and the change to 1
    // opens the button.
    dungeon().RemainTime.Value(c.seconds);
    EXPECT_EQ(lobby.enterBtn->interactable(), c.open);
  }
}

TEST_F(DailyDungeonLobbyTest, EnterHidesTheLobbyAndOpensThePageBehindTheFadeWithTheChoice) {
  const std::vector<int> heroes = Candidates(9);
  dungeon().RemainTime.Value(100);
  PopupDungeon& lobby = Lobby();
  lobby.quickBtn->onClick.Invoke();
  // The choice is copied before the click, so the comparison does not depend on what the lobby
  // holds once it is hidden.
  const std::vector<int> chosen = lobby.selectDungeonHeros;
  lobby.enterBtn->onClick.Invoke();
  // The page comes up behind the fade after some frames, so the test waits for it, up to 5 s.
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PageDungeon>() != nullptr; }, 5));
  EXPECT_EQ(Shown<PopupDungeon>(), nullptr);
  EXPECT_EQ(root.UISystem().GetUI<PageDungeon>()->selectHeroList, chosen);
  // The fade stays until the battle starts.
  EXPECT_TRUE(Shown<PopupDimFadeInOut>());
}

TEST_F(DailyDungeonLobbyTest, AMissingPieceItemIsCreatedEmptyWhenTheLobbyIsMadeAndItsCounterFollows) {
  RewardRows();
  // One of the three piece items exists beforehand, with a count of 7. Making the lobby must add
  // the missing ones at 0 and leave this one as it is.
  auto held = std::make_shared<ItemData>(kMiddlePiece, 7);
  held->Create();
  held->CountProperty.Value(7);
  mode().ItemData().Add(held);
  ASSERT_FALSE(Item(kNormalPiece));
  Candidates(9);
  PopupDungeon& lobby = Lobby();
  ASSERT_TRUE(Item(kNormalPiece));
  EXPECT_EQ(Held(kNormalPiece), 0);
  EXPECT_EQ(Held(kBossPiece), 0);
  EXPECT_EQ(lobby.normalPointText->text(), "0");
  EXPECT_EQ(lobby.middlePointText->text(), "7");
  EXPECT_EQ(lobby.bossPointText->text(), "0");
  // The item was created by the lobby, and its counter must already be bound to it: a later change
  // arrives without opening the lobby again.
  Item(kNormalPiece)->CountProperty.Value(1234);
  EXPECT_EQ(lobby.normalPointText->text(),
            Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1234)));
}

TEST_F(DailyDungeonLobbyTest, TheTimeLeftReadsItsLabelAndTheShortTimeAndChangesLive) {
  Candidates(9);
  dungeon().RemainTime.Value(5400);
  PopupDungeon& lobby = Lobby();
  // Fixes the short form itself, 5400 s as one hour and thirty minutes, so that the label below is
  // checked against a known text.
  EXPECT_EQ(Kestovar::Utility::GetTimeStringFormattingShort(5400), "1h 30m");
  EXPECT_EQ(lobby.remainTimeText->text(), "Left : 1h 30m");
  dungeon().RemainTime.Value(59);
  EXPECT_EQ(lobby.remainTimeText->text(), "Left : " + Kestovar::Utility::GetTimeStringFormattingShort(59));
}

// ---- The party slots

TEST_F(DailyDungeonLobbyTest, ASlotShowsItsHerosBodyOnTheBaseOfItsGradeOrAnEmptyBase) {
  struct Case {
    int hero;
    bool body;
    const char* base;
    const char* sprite;
  };
  Candidate(40002, 2, 100);
  Candidate(40003, 3, 100);
  auto object = engine::GameObject::CreateUI("Slots");
  // The base follows the grade, one number above it: grade 2 stands on 3 and grade 3 on 4. The
  // empty slot uses 1.
  for (const Case c : {Case{40002, true, "Bottom_Hero_Stand_3", "Hero_10102"},
                       Case{40003, true, "Bottom_Hero_Stand_4", "Hero_10103"},
                       Case{-1, false, "Bottom_Hero_Stand_1", nullptr}}) {
    SCOPED_TRACE(c.hero);
    ItemDungeonHeroSlot& slot = ItemDungeonHeroSlot::Build(*object, "Slot");
    // The slot first gets the opposite state, a hero before the empty case and nothing before a
    // hero. Set then has to undo the old state, where a fresh slot might pass by its starting
    // values.
    slot.Set(c.hero == -1 ? 40002 : -1);
    slot.Set(c.hero);
    EXPECT_EQ(slot.HeroIdx, c.hero);
    EXPECT_EQ(slot.charImg->enabled(), c.body);
    ASSERT_TRUE(slot.bottomImg->sprite());
    EXPECT_EQ(slot.bottomImg->sprite(), config->GetDynamicImg(c.base));
    if (c.sprite) EXPECT_EQ(slot.charImg->sprite(), config->GetUnitBodyImg(c.sprite));
  }
}

}  // namespace
