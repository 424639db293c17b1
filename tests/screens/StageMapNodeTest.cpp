// The stage map's nodes: when a node opens and records its stage, how each kind and state looks,
// the reward badge and era marker it asks the map for, its power label, and the tutorial's direct
// battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/ItemStageSPInfo.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/Utility.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tests/screens/ScreensTestBed.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"

namespace screenstest {
namespace {

using State = ItemStagePoint::PointState;

// Row gives every stage this one monster idx, and the fixture registers the matching monster row,
// so a stage's power can be looked up from its row.
constexpr int kMonster = 11001;

// A tutorial that runs while a test says so.
class HeldTutorial : public TutorialSystem {
 public:
  // An empty key matches whichever tutorial is running; any other key has to be "held". Nothing
  // matches while running is false.
  bool IsActive(const std::string& key) const override { return running && (key.empty() || key == "held"); }
  // The flag drops before the event fires, so a listener that calls IsActive from its callback
  // already sees the tutorial as over.
  void End() {
    running = false;
    OnTutorialEnd.Invoke();
  }
  bool running = false;
};

// Shared set-up for the node tests: a config read from the source assets, one monster, and helpers
// for rows, records and nodes. Rows have to be added before the first Map() or Node() call,
// because the map is opened once and then reused, while records may change at any time before a
// node is bound.
class StageMapNodeTest : public ScreensTestBed {
 protected:
  StageMapNodeTest() {
    // The same Config object serves as the global instance and as the source of the expected
    // sprite names in Sprite(), so the tests don't repeat asset names that the registry maps.
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::Config::SetInstance(config);
    auto monster = std::make_shared<Kestovar::BattleMonsterData>();
    monster->idx(kMonster);
    monster->grade(1);
    monster->property_type(1);
    // The value is large enough to tell the two label forms apart: it reads "1234k" in the stage
    // form and "1.2m" in the short stat form.
    monster->sp(1234567);
    AddRow<Kestovar::BattleMonster>(monster, std::to_string(kMonster));
    Village();
  }
  // The config instance and the reward screens are global state, so both are reset here to keep
  // one test from leaking into the next.
  ~StageMapNodeTest() override {
    Kestovar::Config::SetInstance(nullptr);
    Kestovar::RewardScreens::Reset();
  }

  using Rewards = std::vector<std::vector<int>>;
  // A stage row; rewards are (type, idx, value) triples, gold by default.
  void Row(int num, int sub, int boss = -1, Rewards rewards = {{1, 1, 10}}) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(1);
    row->stage_num(num);
    row->stage_sub(sub);
    // In these tests -1 marks a plain main stage, 1 a boss and 2 a middle boss.
    row->boss(boss);
    row->monster_idx({kMonster});
    row->appear_value({1});
    // The triples are turned into three parallel columns in which position n describes reward n.
    // For example {{3, 1, 1}, {1, 1, 10}} becomes types {3, 1}, idxs {1, 1} and values {1, 10}; an
    // empty list leaves three empty columns.
    std::vector<int> t, i, v;
    for (const auto& r : rewards) {
      t.push_back(r[0]);
      i.push_back(r[1]);
      v.push_back(r[2]);
    }
    row->clear_reward_type(t);
    row->clear_reward_idx(i);
    row->clear_reward_value(v);
    // The row is keyed by stage number and sub number together, so main stage 4 is (4, -1) and its
    // hidden stages are (4, 1) and (4, 2).
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  void Record(int num, int sub, bool clear) {
    std::shared_ptr<StageClearData> record;
    // A record that is already there is changed in place through its shared pointer, so a test can
    // flip a stage to cleared after a node has written its first record.
    if (stage().stageState.TryGetValue({num, sub}, record) && record)
      record->clear.Value(clear);
    else
      stage().stageState.Add({num, sub}, std::make_shared<StageClearData>(num, sub, clear, 0));
  }
  // The map of the pager, laid out over the rows so far; the nodes of a test stand on it.
  PageStageLobby& Map() {
    // The page is opened on the first call and kept, since the pager has to be stepped until both
    // the screen and its map are ready. The second argument of StepUntil bounds each wait.
    if (!page) {
      ui().OpenUI<HUDBottom>();
      EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
      page = ui().GetUI<HUDBottom>()->StageUI();
      EXPECT_NE(page, nullptr);
      EXPECT_TRUE(h.StepUntil([&] { return page->MapReady(); }, 2));
    }
    return *page;
  }
  // The node is parented to the map itself, so the badges and era markers it asks for show up in
  // the counters of the page that Map() returns.
  ItemStagePoint& Node(const char* name = "Node") { return ItemStagePoint::Build(Map().gameObject(), name); }
  // A node shown on the screen root, away from the map.
  ItemStagePoint& Loose(const char* name = "Loose") {
    // The holder is made on first use and shared, so several loose nodes in one test are siblings
    // and no map has to be opened for them.
    if (!holder) holder = engine::GameObject::CreateUI("Holder", &uiRoot->transform());
    return ItemStagePoint::Build(*holder, name);
  }
  std::string SpriteName(const ItemStagePoint& node) const {
    auto sprite = node.nodeImg->sprite();
    return sprite ? sprite->name : "";
  }
  // A key without a sprite yields a marked text instead of an empty one, because SpriteName
  // returns "" for a bare image and two missing sprites would otherwise compare as equal.
  std::string Sprite(const std::string& key) const {
    auto sprite = config->GetIngameImg(key);
    return sprite ? sprite->name : "<missing " + key + ">";
  }

  std::shared_ptr<Kestovar::Config> config;
  PageStageLobby* page = nullptr;
  engine::Ref<engine::GameObject> holder;
};

// Main stage n depends on (n-1, -1), hidden stage 1 on its own main stage, and hidden stage 2 on
// hidden stage 1. Each case starts from cleared records and a fresh node, so only the listed
// records decide the state.
TEST_F(StageMapNodeTest, ANodeOpensWhenTheStageBeforeIsClearedAndRecordsItsFirstOpening) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, bool>> records;
    int num, sub;
    State state;
    // True only when Set itself has to add the record; a locked stage gets none, and a stage
    // recorded earlier keeps the one it has.
    bool recordedNow;
  };
  const Case cases[] = {
      {"the next main stage waits for a clear", {{4, -1, false}}, 5, -1, State::Lock, false},
      {"the next main stage after the clear", {{4, -1, true}}, 5, -1, State::Open, true},
      {"a first hidden stage waits for its main stage", {{4, -1, false}}, 4, 1, State::Lock, false},
      {"a first hidden stage after its main stage", {{4, -1, true}}, 4, 1, State::Open, true},
      {"a second hidden stage waits for the first", {{4, -1, true}, {4, 1, false}}, 4, 2, State::Lock, false},
      {"a second hidden stage after the first", {{4, -1, true}, {4, 1, true}}, 4, 2, State::Open, true},
      {"a hidden stage of stage 1 is open from the start", {}, 1, 1, State::Open, true},
      {"an open recorded stage writes nothing", {{4, -1, true}, {5, -1, false}}, 5, -1, State::Open, false},
  };
  for (int n = 1; n <= 5; ++n) Row(n, -1);
  Row(1, 1);
  Row(4, 1);
  Row(4, 2);
  // The map is opened ahead of the loop, so a record written while it lays itself out would be
  // wiped by the first Clear and not counted against a case.
  Map();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage().stageState.Clear();
    for (auto [num, sub, clear] : c.records) Record(num, sub, clear);
    ItemStagePoint& node = Node();
    node.Set(c.num, c.sub);
    EXPECT_EQ(node.State(), c.state);
    std::shared_ptr<StageClearData> record;
    const bool recorded = stage().stageState.TryGetValue({c.num, c.sub}, record);
    // Every unlocked case ends with a record, whether Set wrote it or the case supplied it, while
    // a locked one must have none.
    EXPECT_EQ(recorded, c.recordedNow || c.state != State::Lock);
    if (c.recordedNow) {
      ASSERT_NE(record, nullptr);
      // Opening is not clearing: the new record starts uncleared and with no tries.
      EXPECT_FALSE(record->clear.Value());
      EXPECT_EQ(record->tryCount, 0);
    }
    // The total catches writes to other stages too. For the second hidden stage after the first,
    // two given records plus its own make three.
    EXPECT_EQ(stage().stageState.Count(), static_cast<int>(c.records.size()) + (c.recordedNow ? 1 : 0));
  }
}

TEST_F(StageMapNodeTest, AMainNodePlaysShowAtItsFirstOpeningAndIdleAfterwards) {
  Row(1, -1);
  Row(2, -1);
  Record(1, -1, true);
  ItemStagePoint& node = Loose();
  node.Set(2, -1);
  // The animator needs a few frames to take up the state that Set asked for before it can be read.
  h.Step(3);
  EXPECT_TRUE(node.openEfcAnim->CurrentState(0).IsName("Show"));
  // Later bindings only idle, and write nothing.
  const int records = stage().stageState.Count();
  // The stage now has a record, so binding it again no longer counts as a first opening.
  node.Refresh();
  h.Step(3);
  EXPECT_TRUE(node.openEfcAnim->CurrentState(0).IsName("Idle"));
  EXPECT_EQ(stage().stageState.Count(), records);
}

TEST_F(StageMapNodeTest, ANodeHiddenAtItsFirstOpeningPlaysShowOnceWhenItIsNextEnabled) {
  Row(1, -1);
  Row(2, -1);
  Record(1, -1, true);
  // The node's page is not shown.
  auto page = engine::GameObject::CreateUI("ClosedPage", &uiRoot->transform());
  page->SetActive(false);
  ItemStagePoint& node = ItemStagePoint::Build(*page, "Node");
  node.Set(2, -1);
  h.Step(3);
  // An inactive node can't play its animation, so Set leaves this flag as a reminder and keeps the
  // effect object switched off.
  ASSERT_TRUE(node.enableEvent);
  EXPECT_FALSE(node.openEfcAnim->gameObject().activeSelf());
  page->SetActive(true);
  // The flag is used up during activation itself, before any frame is stepped; that is what limits
  // the effect to one showing.
  EXPECT_FALSE(node.enableEvent);
  h.Step(3);
  EXPECT_TRUE(node.openEfcAnim->CurrentState(0).IsName("Show"));
  // Enabled again, it plays nothing more.
  node.openEfcAnim->Play("Idle", -1, 0);
  page->SetActive(false);
  page->SetActive(true);
  h.Step(3);
  EXPECT_TRUE(node.openEfcAnim->CurrentState(0).IsName("Idle"));
}

TEST_F(StageMapNodeTest, TheFirstStagesButtonIsTheTutorialsFirstTargetAndOnlyIts) {
  Row(1, -1);
  Row(2, -1);
  ItemStagePoint& first = Loose("First");
  first.Set(1, -1);
  ItemStagePoint& second = Loose("Second");
  second.Set(2, -1);
  ASSERT_TRUE(first.register_);
  // The register sits on the button's object and not on the node, so the tutorial points at what
  // the player has to tap.
  EXPECT_EQ(&first.register_->gameObject(), &first.pointBtn->gameObject());
  EXPECT_EQ(first.register_->index, TutorialIdent::StageFirst);
  // The component must also be known to the tutorial system under its index, or a tutorial step
  // could not look it up.
  EXPECT_EQ(root->TutorialSystem().GetRegister(TutorialIdent::StageFirst), first.register_.get());
  EXPECT_FALSE(second.register_);
  // A second binding adds no second target.
  first.Refresh();
  EXPECT_EQ(first.pointBtn->gameObject().GetComponents<TutorialRegister>().size(), 1u);
}

// With the flag set, the tap has to skip the battle info popup and go straight to the battle page.
TEST_F(StageMapNodeTest, TheDirectBattleTapOpensStageOneAtOnceAndClearsTheFlag) {
  Row(1, -1);
  ItemStagePoint& node = Node();
  node.Set(1, -1);
  root->TutorialSystem().IsDirectBattle = true;
  node.pointBtn->onClick.Invoke();
  // The flag is cleared within the tap, before the battle page has appeared, so a later tap takes
  // the usual route.
  EXPECT_FALSE(root->TutorialSystem().IsDirectBattle);
  PageBattle* battle = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (battle = ui().GetUI<PageBattle>()) != nullptr; }, 2));
  EXPECT_EQ(battle->stageNum, 1);
  EXPECT_EQ(battle->stageSub, -1);
  EXPECT_FALSE(battle->subjugation);
  EXPECT_EQ(ui().GetUI<PopupBattleInfo>(), nullptr);
}

// The cases share one set of records, which is never cleared. They stay apart by stage number:
// case 0 uses stage 10 with stage 9 before it, case 1 uses 12 with 11, and so on in steps of two.
TEST_F(StageMapNodeTest, TheNodesSpriteAndNumberFollowItsKindAndState) {
  struct Case {
    const char* name;
    int sub, boss;
    bool parentCleared, cleared;
    State state;
    const char* sprite;  // empty: the image is hidden
    // Shown and written are separate matters. The locked boss at stage 12 has the text "12" in a
    // label that is switched off, while a locked hidden stage shows its label but leaves the text
    // alone.
    bool numberShown;
    bool number;  // the number is the stage's; else empty
  };
  const Case cases[] = {
      {"locked middle boss", -1, 2, false, false, State::Lock, "Ingame_Node_MiniBoss_Disabled", false, true},
      {"locked boss", -1, 1, false, false, State::Lock, "Ingame_Node_Boss_Disabled", false, true},
      {"locked main", -1, -1, false, false, State::Lock, "Ingame_Node_MainDisabled", true, true},
      {"open middle boss", -1, 2, true, false, State::Open, "Ingame_Node_MiniBoss", false, true},
      {"open boss", -1, 1, true, false, State::Open, "Ingame_Node_Boss", false, true},
      {"open main", -1, -1, true, false, State::Open, "Ingame_Node_MainNormal", true, true},
      {"cleared main", -1, -1, true, true, State::Clear, "Ingame_Node_MainClear", false, false},
      {"open hidden", 1, 0, true, false, State::Open, "Ingame_Node_SubNormal", false, true},
      {"cleared hidden", 1, 0, true, true, State::Clear, "Ingame_Node_SubClear", false, false},
      {"locked hidden", 1, 0, false, false, State::Lock, "", true, false},
  };
  int num = 10;
  for (const Case& c : cases) {
    Row(num, c.sub, c.boss);
    // A hidden stage also needs the row of the main stage it belongs to.
    if (c.sub != -1) Row(num, -1);
    num += 2;
  }
  Map();
  // The count restarts so that this loop meets the same stage numbers in the same order as the
  // loop that made the rows.
  num = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = num;
    num += 2;
    // The parent's record goes where the opening rule looks for it: stage 20, the open main case,
    // reads (19, -1), while the open hidden case at stage 24 reads (24, -1).
    if (c.sub == -1) Record(n - 1, -1, c.parentCleared);
    if (c.sub != -1) Record(n, -1, c.parentCleared);
    if (c.cleared) Record(n, c.sub, true);
    ItemStagePoint& node = Node();
    // The text is taken before Set, as an uncleared hidden node has to leave it unchanged.
    const std::string before = node.indexText->text();
    node.Set(n, c.sub);
    ASSERT_EQ(node.State(), c.state);
    if (std::string(c.sprite).empty()) {
      EXPECT_FALSE(node.nodeImg->gameObject().activeSelf());
    } else {
      EXPECT_TRUE(node.nodeImg->gameObject().activeSelf());
      EXPECT_EQ(SpriteName(node), Sprite(c.sprite));
    }
    EXPECT_EQ(node.indexText->gameObject().activeSelf(), c.numberShown);
    const std::string number = c.sub == -1 ? std::to_string(n) : "???";
    // A hidden node keeps the template's text until it is cleared.
    if (c.sub != -1 && c.state != State::Clear)
      EXPECT_EQ(node.indexText->text(), before);
    else
      EXPECT_EQ(node.indexText->text(), c.number ? number : "");
    // Locked and cleared nodes both refuse taps; only an open stage can be entered from its node.
    EXPECT_EQ(node.pointBtn->interactable(), c.state == State::Open);
  }
}

// The first reward, type 3 with idx 1, is what makes this an era stage. The badge test uses type 3
// with idx 101, which gets an ordinary badge instead.
TEST_F(StageMapNodeTest, AFireStageAsksForAnEraMarkerUntilClearedAndGetsNoBadge) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, bool>> records;
    State state;
    bool marker;
  };
  const Case cases[] = {{"locked", {}, State::Lock, true},
                        {"open", {{2, -1, true}}, State::Open, true},
                        {"cleared", {{3, -1, true}}, State::Clear, false}};
  Row(3, -1, -1, {{3, 1, 1}, {1, 1, 10}});
  PageStageLobby& map = Map();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage().stageState.Clear();
    for (auto [num, sub, clear] : c.records) Record(num, sub, clear);
    // The map's counters run on from case to case, so each case compares against the values read
    // just before its node is bound.
    const int markers = map.eraItemIdx, badges = map.rewardItemIdx;
    ItemStagePoint& node = Node();
    node.Set(3, -1);
    ASSERT_EQ(node.State(), c.state);
    EXPECT_TRUE(node.IsEraReward());
    // IsEraReward depends on the row and holds in all three states, while IsEraItemStage holds
    // only while the stage is locked. The marker follows neither exactly, since an open stage
    // still asks for one.
    EXPECT_EQ(node.IsEraItemStage(), c.state == State::Lock);
    EXPECT_EQ(map.eraItemIdx, markers + (c.marker ? 1 : 0));
    EXPECT_EQ(map.rewardItemIdx, badges);
  }
}

TEST_F(StageMapNodeTest, TheBadgeShowsTheFirstRewardInTheMapsOrderAndARowWithoutRewardsTakesNone) {
  // The type 3 reward stands last in the row but comes first in the map's order, so a badge that
  // took the row's first entry would show gold and fail.
  Row(2, -1, -1, {{1, 1, 500}, {1, 2, 30}, {1, 3, 10}, {3, 101, 1}});
  Row(3, -1, -1, {});
  Record(1, -1, true);
  Record(2, -1, true);
  PageStageLobby& map = Map();
  ItemStagePoint& node = Node();
  // Without its own record, stage 2 falls back from cleared to open, because stage 1 is still
  // cleared. A first binding then takes the badge.
  stage().stageState.Remove({2, -1});
  int badges = map.rewardItemIdx;
  node.Set(2, -1);
  ASSERT_EQ(node.State(), State::Open);
  ASSERT_EQ(map.rewardItemIdx, badges + 1);
  // The counter is the next free slot, so its value before Set is the index of the icon this node
  // received.
  Kestovar::ItemReward& icon = *map.rewardItemList[static_cast<size_t>(badges)];
  EXPECT_TRUE(icon.gameObject().activeSelf());
  EXPECT_EQ(icon.type, 3);
  EXPECT_EQ(icon.idx, 101);
  EXPECT_EQ(icon.transform().position(), node.transform().position());
  // Stage 3 has nothing to show.
  Record(2, -1, true);
  badges = map.rewardItemIdx;
  ItemStagePoint& bare = Node("Bare");
  // Stage 2 is cleared again by now, so stage 3 opens and the missing badge can't be put down to a
  // locked state.
  bare.Set(3, -1);
  ASSERT_EQ(bare.State(), State::Open);
  EXPECT_EQ(map.rewardItemIdx, badges);
}

TEST_F(StageMapNodeTest, ThePowerLabelShowsForLockedAndOpenNodesInTheStageForm) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, bool>> records;
    // The argument for SetSpInfo, which asks for the label but can't force it onto a cleared node.
    bool value;
    bool shown;
  };
  const Case cases[] = {{"locked", {}, true, true},
                        {"open", {{2, -1, true}}, true, true},
                        {"cleared", {{3, -1, true}}, true, false},
                        {"asked off", {}, false, false}};
  Row(3, -1);
  // The stage has a single monster, so its power is that monster's sp unchanged.
  EXPECT_EQ(ProjectUtility::GetMonsterStageSp(3, -1), 1234567);
  // The stage form stays in thousands and cuts the rest: 1234567 becomes "1234k", not a figure in
  // millions.
  EXPECT_EQ(Kestovar::Utility::CalculateStageStatToString(engine::BigInteger(1234567)), "1234k");
  Map();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage().stageState.Clear();
    for (auto [num, sub, clear] : c.records) Record(num, sub, clear);
    ItemStagePoint& node = Node();
    node.Set(3, -1);
    ASSERT_TRUE(node.spInfo);
    // Binding alone leaves the label hidden until SetSpInfo asks for it.
    EXPECT_FALSE(node.spInfo->gameObject().activeSelf());
    node.SetSpInfo(c.value);
    EXPECT_EQ(node.spInfo->gameObject().activeSelf(), c.shown);
    if (c.value) {
      // The label is filled in even for the cleared stage, where it stays hidden, so only the case
      // that asks for it to be off skips these checks.
      EXPECT_TRUE(node.spInfo->Find(3, -1));
      EXPECT_EQ(node.spInfoText->text(), "1234k");
    }
  }
}

TEST_F(StageMapNodeTest, ThePowerLabelOnItsOwnWritesTheShortStatForm) {
  Row(3, -1);
  ItemStagePoint& node = Node();
  // Set comes first because SetSp takes no stage of its own and writes the power of the one given
  // here.
  node.spInfo->Set(3, -1);
  node.spInfo->SetSp();
  EXPECT_EQ(node.spInfo->GetSpText()->text(), "1.2m");
  // Find compares the sub number as well, so hidden stage (3, 1) does not match main stage (3,
  // -1).
  EXPECT_FALSE(node.spInfo->Find(3, 1));
}

TEST_F(StageMapNodeTest, ARoadSectionBindsItsNodesToConsecutiveMainStages) {
  for (int n = 1; n <= 3; ++n) Row(n, -1);
  auto holder = engine::GameObject::CreateUI("Section", &Map().transform());
  auto& section = holder->AddComponent<ItemStage>();
  for (int i = 0; i < 3; ++i)
    section.itemPoints.emplace_back(&ItemStagePoint::Build(*holder, ("P" + std::to_string(i)).c_str()));
  // Point i takes stage 2 + i, so the three points stand for stages 2, 3 and 4.
  section.Set(2);
  EXPECT_EQ(section.StartNum(), 2);
  EXPECT_EQ(section.GetItemPoint(0)->StageNum(), 2);
  EXPECT_EQ(section.GetItemPoint(1)->StageNum(), 3);
  // Stage 4 has no row.
  EXPECT_FALSE(section.GetItemPoint(2)->gameObject().activeSelf());
  // An index past the last point gives null rather than a neighbouring node.
  EXPECT_EQ(section.GetItemPoint(3), nullptr);
  EXPECT_EQ(section.GetItemSubPoint(1), section.GetItemPoint(1)->HiddenPos.get());
  section.SetSpInfo(true);
  EXPECT_TRUE(section.GetItemPoint(0)->spInfo->gameObject().activeSelf());
}

TEST_F(StageMapNodeTest, TheFocusArrowMovesOntoTheNodeAndWaitsForARunningTutorialToEnd) {
  // In place before any screen subscribes to the tutorial system.
  auto held = std::make_unique<HeldTutorial>();
  HeldTutorial* tutorial = held.get();
  // HeldTutorial keeps its own running flag, so the test decides when a tutorial starts and ends
  // without playing a real one.
  root->Replace<TutorialSystem>(std::move(held));
  Row(1, -1);
  PageStageLobby& map = Map();
  engine::Transform* arrow = map.GetFocusArrow();
  ASSERT_NE(arrow, nullptr);
  ItemStagePoint& node = Node();
  node.transform().position({3, 4, 0});
  node.Set(1, -1);
  // The arrow is hidden beforehand, so it can only be visible afterwards if SetDisplayFocus
  // switched it on.
  arrow->gameObject().SetActive(false);
  node.SetDisplayFocus();
  EXPECT_TRUE(arrow->gameObject().activeSelf());
  EXPECT_EQ(arrow->position(), node.transform().position());

  tutorial->running = true;
  // A new position shows that the arrow is moved during the tutorial too, even though it stays
  // hidden.
  node.transform().position({5, 6, 0});
  node.SetDisplayFocus();
  EXPECT_FALSE(arrow->gameObject().activeSelf());
  EXPECT_EQ(arrow->position(), node.transform().position());
  // Nothing calls SetDisplayFocus again: the end event alone has to bring the arrow back, at the
  // place it was already moved to.
  tutorial->End();
  EXPECT_TRUE(arrow->gameObject().activeSelf());
}

}  // namespace
}  // namespace screenstest
