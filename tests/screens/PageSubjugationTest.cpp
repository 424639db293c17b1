/*
 * Checks the subjugation page: the one-time setup of a first visit, the music, the buttons that
 * follow the army's size, and the start and resumption of a run. The fixture fills the stage table
 * and swaps in a recording sound player and tutorial system before the HUD is built. Tests then
 * write heroes, slots and units straight into the player data and read the outcome from that data,
 * the page or the popups. Clearing tutorial "11" beforehand is how a test skips the first visit,
 * which would otherwise reset the data it has prepared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/PopupStageSubjugation.h"
#include "core/GameRoot.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/HUDBottom.h"
#include "screens/PageSubjugation.h"
#include "tests/screens/ScreensTestBed.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/PopupBarracksUnitListSub.h"

namespace screenstest {
namespace {

// The item whose count Tickets() reads, followed by the army limit that the constructor writes
// into the defines.
constexpr int kSkipTicket = 401;
constexpr int kArmyLimit = 3;

class BgmSound : public RecordingSound {
 public:
  void PlayBGM(const std::string& key, bool) override { bgm.push_back(key); }
  std::vector<std::string> bgm;
};

// Records the tutorials started, and marks them cleared as the real one does.
class StartingTutorial : public TutorialSystem {
 public:
  // Holds the user data by reference, so the clear mark goes into the same list that the page
  // consults on its next visit.
  explicit StartingTutorial(UserDataSystem& user) : user_(user) {}
  void StartTutorial(const std::string& key) override {
    started.push_back(key);
    user_.Tutorial.push_back(key);
  }
  std::vector<std::string> started;

 private:
  UserDataSystem& user_;
};

class PageSubjugationTest : public ScreensTestBed {
 protected:
  PageSubjugationTest() {
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(bgm);
    auto recording = std::make_unique<StartingTutorial>(user());
    // The raw pointer is taken before the move gives ownership to the root. It stays usable as
    // long as the root keeps this replacement.
    tutorial = recording.get();
    root->Replace<TutorialSystem>(std::move(recording));
    Define("subjugation_produce_unit_max_vlaue", kArmyLimit);
    Text("str_subjugation_enter_desc_2", "Place heroes");
    // Chapter group 1 ends with main stage 3; group 2 holds 4 to 12, with a hidden stage at 5.
    for (int n = 1; n <= 12; ++n) Row(n, -1, n <= 3 ? 1 : 2);
    Row(5, 1, 2);
    // The cache is static. It is reset once the rows are in, and again in the destructor, so stage
    // data from one test cannot reach the next.
    Kestovar::BattleStageExtention::ResetCache();
    Village();
  }
  ~PageSubjugationTest() override { Kestovar::BattleStageExtention::ResetCache(); }

  void Row(int num, int sub, int group) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(group);
    row->stage_num(num);
    row->stage_sub(sub);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  void Record(int num, int sub, bool clear) {
    stage().stageState.Add({num, sub}, std::make_shared<StageClearData>(num, sub, clear, 0));
  }
  void Hero(int idx, float hp) {
    auto hero = std::make_shared<HeroData>(idx, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                           HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    hero->CurHp = hp;
    stage().HeroState[idx] = hero;
  }
  SubjugationData& data() { return *mode().Subjugation(); }
  // Slots and hit points are parallel lists. Each hit point entry starts at -1, so a different
  // value later shows that starting a run wrote it.
  void Slots(const std::vector<int>& heroes) {
    data().HeroSlot.Clear();
    data().HeroHp.clear();
    for (int hero : heroes) {
      data().HeroSlot.Add(hero);
      data().HeroHp.push_back(-1);
    }
  }
  void Army(int units) {
    data().UnitList.Clear();
    for (int i = 0; i < units; ++i) data().UnitList.Add(1);
  }
  // Having no ticket item counts as zero, which is how the cases without a grant read.
  int Tickets() {
    for (const auto& item : mode().ItemData())
      if (item && item->ItemID == kSkipTicket) return item->CountProperty.Value();
    return 0;
  }

  // Builds the page but does not show it. Building also clears the run mark, so a test that wants
  // a marked run sets the mark after this call.
  PageSubjugation& Pager() {
    ui().OpenUI<HUDBottom>();
    EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
    page = ui().GetUI<HUDBottom>()->SubjugationUI();
    EXPECT_NE(page, nullptr);
    return *page;
  }
  void ShowPage() {
    page->Show();
    h.Step(1);
  }
  bool Shown(const engine::Component* c) const { return c && c->gameObject().activeSelf(); }
  bool RunPopupOpen() {
    auto* popup = ui().GetUI<PopupStageSubjugation>();
    return popup && popup->gameObject().activeInHierarchy();
  }

  std::shared_ptr<BgmSound> bgm = std::make_shared<BgmSound>();
  StartingTutorial* tutorial = nullptr;
  PageSubjugation* page = nullptr;
};

// ---- First visit

TEST_F(PageSubjugationTest, FirstVisitResetsTheRecordGrantsHalfTheStagesBeyondGroupOneAndStartsTutorial) {
  for (int n = 1; n <= 3; ++n) Record(n, -1, true);  // group 1: never counted
  for (int n = 4; n <= 8; ++n) Record(n, -1, true);  // five beyond group 1
  Record(9, -1, false);                              // not cleared
  Record(5, 1, true);                                // hidden
  data().BuffIdxs = {3};
  data().ClearedStageList = {7};
  data().ClearStage.push_back({1, 2});
  Slots({11, 12});
  data().HeroHp = {40, 50};
  Army(2);
  Pager();
  ShowPage();

  EXPECT_TRUE(data().BuffIdxs.empty());
  EXPECT_TRUE(data().ClearedStageList.empty());
  EXPECT_TRUE(data().ClearStage.empty());
  EXPECT_EQ(data().UnitList.Count(), 0);
  // The reset leaves five empty slots, whatever number was there before; this test starts with
  // two.
  EXPECT_EQ(std::vector<int>(data().HeroSlot.begin(), data().HeroSlot.end()), std::vector<int>(5, -1));
  EXPECT_EQ(data().HeroHp, std::vector<int>(5, -1));
  // Five main stages beyond group 1 are cleared, and 5 / 2 rounds down to 2. Counting 5-1 as well
  // would give 3.
  EXPECT_EQ(Tickets(), 2);
  EXPECT_EQ(tutorial->started, std::vector<std::string>{"11"});

  // The second visit neither resets nor grants.
  Slots({11, -1, -1, -1, -1});
  page->Hide();
  ShowPage();
  EXPECT_EQ(data().HeroSlot[0], 11);
  EXPECT_EQ(Tickets(), 2);
  EXPECT_EQ(tutorial->started.size(), 1u);
}

TEST_F(PageSubjugationTest, TicketGrantCountsOnlyClearedMainStagesBeyondGroupOne) {
  struct Case {
    std::vector<int> cleared;
    // Half of the stages beyond group 1, rounded down: one gives 0, two give 1 and seven give 3.
    // Stages 1 to 3 lie in group 1 and add nothing.
    int tickets;
  } cases[] = {{{}, 0}, {{4}, 0}, {{4, 5}, 1}, {{4, 5, 6, 7, 8, 9, 10}, 3}, {{1, 2, 3}, 0}};
  for (const Case& c : cases) {
    stage().stageState.Clear();
    for (int n : c.cleared) Record(n, -1, true);
    // Emptying the tutorial list turns the next show into a first visit again, and emptying the
    // items keeps tickets from adding up across cases.
    user().Tutorial.clear();
    mode().ItemData().Clear();
    // The page is built in the first round and then reused; hiding it beforehand makes each
    // ShowPage a new visit.
    if (!page) Pager();
    page->Hide();
    ShowPage();
    EXPECT_EQ(Tickets(), c.tickets) << c.cleared.size() << " cleared";
  }
}

TEST_F(PageSubjugationTest, MusicPlaysOnEveryShowOnlyWhileMusicIsOn) {
  ClearTutorial("11");
  Pager();
  ShowPage();
  page->Hide();
  ShowPage();
  EXPECT_EQ(bgm->bgm, (std::vector<std::string>{"bgm_subjugation_main", "bgm_subjugation_main"}));
  user().Bgm = false;
  page->Hide();
  ShowPage();
  // Still two entries after a third show, so the music setting is read at each show.
  EXPECT_EQ(bgm->bgm.size(), 2u);
}

// ---- Buttons

TEST_F(PageSubjugationTest, FullArmyShowsOnlyStartAndRemovingAUnitBringsCreateBackWithoutANewShow) {
  ClearTutorial("11");
  Army(kArmyLimit);
  Pager();
  ShowPage();
  EXPECT_TRUE(Shown(page->subjBtn.get()));
  EXPECT_FALSE(Shown(page->createBtn.get()));
  // The page listens to the unit list, so this removal alone has to swap the two buttons.
  data().UnitList.RemoveAt(0);
  EXPECT_FALSE(Shown(page->subjBtn.get()));
  EXPECT_TRUE(Shown(page->createBtn.get()));

  page->createBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_NE(ui().GetUI<PopupBarracksUnitListSub>(), nullptr);
}

// Each show once added a count subscription of its own, so every visit ran the update once more.
class CountingPage : public PageSubjugation {
 public:
  // Counts the call and then runs the real update, so the page behaves as usual while being
  // measured.
  void UpdateBtns() override {
    ++updates;
    PageSubjugation::UpdateBtns();
  }
  int updates = 0;
};

TEST_F(PageSubjugationTest, RepeatedShowsKeepOneCountSubscription) {
  ClearTutorial("11");
  // Built on an object of its own because the HUD would supply the plain page and not this
  // counting subclass.
  auto object = engine::GameObject::Create("CountingPage");
  auto& counting = object->AddComponent<CountingPage>();
  for (int i = 0; i < 3; ++i) {
    counting.Show();
    counting.Hide();
  }
  // Updates made by the shows themselves are discarded. What remains is one change to the list,
  // which would count 3 if each of the three shows had left a subscription behind.
  counting.updates = 0;
  data().UnitList.Add(1);
  EXPECT_EQ(counting.updates, 1);
}

// ---- Runs

TEST_F(PageSubjugationTest, StartWithAnEmptySlotShowsTheToastAndWritesNothing) {
  ClearTutorial("11");
  Hero(11, 30);
  // Slot 2 is empty, while hero 11 in the slots before it has 30 hit points on record. If slots
  // were written before the check, entries 0 and 1 would no longer be -1.
  Slots({11, 11, -1, 11, 11});
  Pager();
  ShowPage();
  page->OnClickSubj();
  h.Step(2);
  auto* toast = ui().GetUI<Kestovar::PopupToastmessage>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(data().HeroHp, std::vector<int>(5, -1));
  EXPECT_FALSE(data().IsStart.Value());
  EXPECT_FALSE(RunPopupOpen());
}

TEST_F(PageSubjugationTest, StartWritesEachSlotsRoundedHitPointsToThatSlotAndOpensTheRun) {
  ClearTutorial("11");
  // Halves go to even; hero 99 has no record, so its slot keeps its value and no later slot moves.
  Hero(11, 10.5f);
  Hero(12, 11.5f);
  Hero(13, 7.4f);
  Hero(14, 2.5f);
  Slots({11, 99, 12, 13, 14});
  // A value different from -1 shows that the slot of the unknown hero is left as it was and not
  // reset.
  data().HeroHp[1] = 77;
  Pager();
  ShowPage();
  page->subjBtn->onClick.Invoke();
  h.Step(2);
  // 10.5 becomes 10, 11.5 becomes 12, 7.4 becomes 7 and 2.5 becomes 2. Rounding halves up would
  // give 11 and 3, and skipping hero 99 without keeping its place would shift 12, 7 and 2 forward.
  EXPECT_EQ(data().HeroHp, (std::vector<int>{10, 77, 12, 7, 2}));
  EXPECT_TRUE(data().IsStart.Value());
  EXPECT_TRUE(RunPopupOpen());
}

TEST_F(PageSubjugationTest, AMarkedRunReopensItsPopupWithAnArmyAndIsClearedWithout) {
  ClearTutorial("11");
  Pager();
  Army(2);
  // Set after Pager() because building the page would clear it.
  data().IsStart.Value(true);
  ShowPage();
  h.Step(2);
  EXPECT_TRUE(RunPopupOpen());
  EXPECT_TRUE(data().IsStart.Value());

  ui().GetUI<PopupStageSubjugation>()->Hide();
  // The popup takes time to close, and it must be gone before the second part can claim that it
  // was not opened again.
  ASSERT_TRUE(h.StepUntil([&] { return !RunPopupOpen(); }, 2));
  page->Hide();
  // The mark is still set, but there are no units to resume with, so the show drops it and offers
  // the create button.
  Army(0);
  ShowPage();
  h.Step(2);
  EXPECT_FALSE(data().IsStart.Value());
  EXPECT_FALSE(RunPopupOpen());
  EXPECT_TRUE(Shown(page->createBtn.get()));
}

TEST_F(PageSubjugationTest, BuildingThePagerClearsAStaleRunMark) {
  Army(2);
  // Set before the HUD is built and with an army present, so the mark is cleared even though a
  // show would have reopened the run.
  data().IsStart.Value(true);
  Pager();
  EXPECT_FALSE(data().IsStart.Value());
}

}  // namespace
}  // namespace screenstest
