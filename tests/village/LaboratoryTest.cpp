/*
 * Checks the laboratory popup and its research nodes, first on small fixture tables and once on
 * the shipped page and tables. A test sets era and gold, opens a page and looks up a node by its
 * unit; the node's state follows from the era, the unit above it and what is already researched.
 * Research pays the gold, marks the unit, redraws the page and turns the units of that line in the
 * army into the new one. The lists of units per line are cached outside the popup, so they have to
 * be reset whenever the tables change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameStart.h"
#include "data/tables/BarracksUnitExtention.h"
#include "data/tables/Era.h"
#include "data/tables/TableLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/village/CardFixture.h"
#include "ui/widgets/SwitchButton.h"
#include "village/InGameBarracksLab.h"
#include "village/InGameFocusArrow.h"
#include "village/ItemLab.h"
#include "village/ItemLabRowLine.h"
#include "village/PopupLab.h"

// The laboratory: the state of each research node, research with gold, the node information, the
// page red dots, the era bands and the scroll to a unit's node; and the shipped page against the
// shipped eras and unit lines.

namespace {

using State = ItemLab::NodeState;

class LaboratoryTest : public CardFixture {
 protected:
  // Page 1: line 1 with three units, line 2 with two, line 3 with one.
  LaboratoryTest() {
    // These ids already have rows in the base fixture, so they only get their line, era and
    // values; the ones below need a new row first.
    for (int uid : {1101, 1102, 2101, 3101}) Line(uid);
    AddUnit(1103, 4800);
    AddUnit(1202, 1900);
    AddUnit(1203, 7700);
    AddUnit(1303, 11000);
    // Runs after the rows are in place, so that the research data is set up with the units added
    // above.
    stage().UpgradeData->Init();
    // A list cached from another test's tables would hide the units added here.
    Kestovar::BarracksUnitExtention::ResetCache();
    Text("str_era_name_1", "First era");
    Text("str_atk", "ATK");
    tables->GetTable<Kestovar::Era>()->GetData(1)->name("str_era_name_1");
  }
  // The cache outlives the fixture, so it is dropped again before other tables are used.
  ~LaboratoryTest() override { Kestovar::BarracksUnitExtention::ResetCache(); }

  // The id scheme of the shipped units: line and tier from the key, era = tier.
  void Line(int uid) {
    auto row = UnitRow(uid);
    row->unit_horizontal(uid / 100 % 10);
    row->open_era_idx(uid % 10);
    row->unit_icon("Unit_Body_" + std::to_string(uid));
    // Values are kept in thousandths: 12000 at an attack speed of 1000 shows as 12 a second, and
    // 120000 hit points show as 120.
    row->unit_atk(12000);
    row->unit_hp(120000);
    row->atk_speed(1000);
  }
  void AddUnit(int uid, int cost) {
    Unit(uid, uid / 1000, cost, 1000, 500);
    Line(uid);
  }
  // Opens the page anew with the current era and gold. Tests call it again after changing either,
  // because most of the page is drawn only when it is initialised.
  PopupLab& Lab(int page = 1) {
    if (!village) LaidOutStage();
    PopupLab* opened = nullptr;
    root.UISystem().OpenUI<PopupLab>([&, page](PopupLab& lab) {
      // The page is chosen inside the callback, when the popup exists; the wait below ends once
      // the callback has run.
      lab.Init(page);
      opened = &lab;
    });
    EXPECT_TRUE(h.StepUntil([&] { return opened != nullptr; }, 2));
    h.Step(2);
    return *opened;
  }
  // The unit has to be on the page that is open, since units of other pages have no node.
  ItemLab& Node(PopupLab& lab, int uid) {
    engine::Transform* node = lab.GetUnitNodePos(uid);
    EXPECT_NE(node, nullptr) << uid;
    return *node->gameObject().GetComponent<ItemLab>();
  }
  bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  // A popup can stay loaded while it is closed, so being found is not enough: it must also be
  // active together with its parents.
  template <class T>
  T* ShownUI() {
    T* screen = root.UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  bool ButtonShown(ItemLab& node) { return node.unlockBtn->gameObject().activeSelf(); }
};

// The era is checked for the unit itself, the research for the one above it. Unit 1202 has none
// above, so era 2 is enough; 1103 stays locked even in era 8 because 1102 has not been researched.
TEST_F(LaboratoryTest, ANodeIsOpenWhenResearchedLockedBehindItsEraOrTheUnitAboveElseOpenForResearch) {
  struct Case {
    int era;
    int uid;
    State state;
  } cases[] = {
      {1, 1101, State::Open},                              // researched from the start
      {1, 1102, State::Lock},                              // its era has not come
      {1, 1202, State::Lock},   {2, 1102, State::UnLock},  // the unit above is researched
      {2, 1202, State::UnLock},                            // first of its column: the era is enough
      {8, 1103, State::Lock},  // the unit above is not researched, whatever the era and gold
      {8, 1203, State::Lock},
  };
  // Far more gold than a unit here costs, so a locked node is not locked for want of gold.
  SetMoney(100000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "era " << c.era << " unit " << c.uid);
    SetEra(c.era, 0);
    // The page is drawn again for each case, as the state is worked out at that moment.
    PopupLab& lab = Lab();
    ItemLab& node = Node(lab, c.uid);
    EXPECT_EQ(node.CurNodeState, c.state);
    EXPECT_EQ(Shown(node.lockObj), c.state == State::Lock);
    EXPECT_EQ(ButtonShown(node), c.state == State::UnLock);
  }
}

TEST_F(LaboratoryTest, GoldEqualToThePriceResearchesTheUnitAndThePageRedraws) {
  SetEra(3, 0);
  // One short of the price of 1200. The node is open for research all the same; the gold decides
  // only over the button and the red dot.
  SetMoney(1199);
  PopupLab& lab = Lab();
  ItemLab& node = Node(lab, 1102);
  ASSERT_EQ(node.CurNodeState, State::UnLock);
  EXPECT_EQ(node.unlockPriceText->text(), "1200");
  EXPECT_FALSE(node.unlockBtn->interactable());
  EXPECT_FALSE(Shown(node.unlockReddot));
  // Only the button follows the gold while the page is open.
  SetMoney(1200);
  EXPECT_TRUE(node.unlockBtn->interactable());
  // The red dots of the node and of the page wait for the next redraw, although the price can now
  // be paid.
  EXPECT_FALSE(Shown(node.unlockReddot));
  EXPECT_FALSE(Shown(lab.pageBtnReddot[0]));
  events->clear();
  node.OnClickUnlock();
  // The whole price is taken, and gold equal to the price is enough.
  EXPECT_EQ(Money(), engine::BigInteger(0));
  EXPECT_TRUE(stage().UpgradeData->IsResearchComplete(1102));
  EXPECT_EQ(node.CurNodeState, State::Open);
  EXPECT_EQ(Played("effect_vorel_open"), 1);
  const RecordingAnalytics::Sent* sent = nullptr;
  for (const auto& e : *events)
    if (e.name == "m_research_complete") sent = &e;
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->args.size(), 3u);
  EXPECT_EQ(sent->args[0]._key, "stage");
  EXPECT_EQ(sent->args[1]._key, "era_idx");
  // The event carries the era at the moment of the research.
  EXPECT_EQ(sent->Param("era_idx"), "3");
  EXPECT_EQ(sent->args[2]._key, "unit_idx");
  EXPECT_EQ(sent->Param("unit_idx"), "1102");
  // The redraw: the unit below may now be researched.
  EXPECT_EQ(Node(lab, 1103).CurNodeState, State::UnLock);
  // A second press before anything else pays nothing more.
  SetMoney(5000);
  // The node is open by now, so a late press must not take gold or play the sound again, although
  // 5000 would cover the price.
  node.OnClickUnlock();
  EXPECT_EQ(Money(), engine::BigInteger(5000));
  EXPECT_EQ(Played("effect_vorel_open"), 1);
}

TEST_F(LaboratoryTest, ResearchWithoutTheGoldDoesNothing) {
  SetEra(2, 0);
  SetMoney(1199);
  PopupLab& lab = Lab();
  // The handler is called directly, past the button that is not usable at this amount, so it has
  // to check the gold itself.
  Node(lab, 1102).OnClickUnlock();
  EXPECT_FALSE(stage().UpgradeData->IsResearchComplete(1102));
  EXPECT_EQ(Money(), engine::BigInteger(1199));
}

TEST_F(LaboratoryTest, OpeningANodesInformationClosesEveryOtherAndASecondTapClosesIt) {
  SetEra(2, 0);
  PopupLab& lab = Lab();
  ItemLab& first = Node(lab, 1101);
  ItemLab& second = Node(lab, 1202);
  first.OnClickNode();
  EXPECT_TRUE(Shown(first.infoObj));
  // Only one information panel may be up, so the first has to close without being tapped.
  second.OnClickNode();
  EXPECT_TRUE(Shown(second.infoObj));
  EXPECT_FALSE(Shown(first.infoObj));
  second.OnClickNode();
  EXPECT_FALSE(Shown(second.infoObj));
  // Unit 1101 at line level 1: attack 12 a second, 120 hit points.
  EXPECT_NE(first.infoAtkText->text().find(">12<"), std::string::npos) << first.infoAtkText->text();
  EXPECT_EQ(first.infoAtkText->text().find("(+"), std::string::npos);
}

TEST_F(LaboratoryTest, StrengthAndLevelShowForTheCurrentErasNodesAndForNodesOpenForResearch) {
  SetEra(2, 0);
  PopupLab& lab = Lab();
  // In era 2, unit 1102 and unit 1202 belong to the era and are open for research. Unit 1101 is of
  // era 1 and already researched, and the two units of era 3 are still locked.
  struct Case {
    int uid;
    bool shown;
  } cases[] = {{1101, false}, {1102, true}, {1202, true}, {1103, false}, {1303, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    ItemLab& node = Node(lab, c.uid);
    EXPECT_EQ(Shown(node.spObject), c.shown);
    EXPECT_EQ(Shown(node.levelObject), c.shown);
  }
  // A locked node of the current era shows them too.
  SetEra(3, 0);
  PopupLab& again = Lab();
  // Unit 1102 is not researched, so 1103 is locked although its era has come. Being of the current
  // era is enough for the two labels.
  EXPECT_EQ(Node(again, 1103).CurNodeState, State::Lock);
  EXPECT_TRUE(Shown(Node(again, 1103).spObject));
}

TEST_F(LaboratoryTest, ColumnsShowTheirLinesUnitsAndTheNodesPastThemStandEmpty) {
  PopupLab& lab = Lab();
  // The columns shorten because row 1 has one node, row 2 has two and the rows below have three:
  // over eight rows that makes 8, 7 and 6.
  ASSERT_EQ(lab.nodeFirstList.size(), 8u);
  ASSERT_EQ(lab.nodeSecondList.size(), 7u);
  ASSERT_EQ(lab.nodeThirdList.size(), 6u);
  std::vector<int> first;
  for (const auto& node : lab.nodeFirstList) first.push_back(node->UnitIdx());
  // Unused nodes are set to -1 and stay in the list, so an index in a column keeps meaning the
  // same row.
  EXPECT_EQ(first, (std::vector<int>{1101, 1102, 1103, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(Shown(lab.nodeFirstList[3]->activeObject));
  EXPECT_TRUE(Shown(lab.nodeFirstList[2]->activeObject));
  // The last unit of a column has no connector below.
  EXPECT_FALSE(lab.nodeFirstList[2]->botLineImage->gameObject().activeSelf());
  EXPECT_TRUE(lab.nodeFirstList[1]->botLineImage->gameObject().activeSelf());
  // Another page, other units.
  lab.OnClickPageBtn(2);
  EXPECT_EQ(lab.nodeFirstList[0]->UnitIdx(), 2101);
  EXPECT_EQ(lab.nodeFirstList[1]->UnitIdx(), -1);
  // The lookup knows only the units now on the nodes, so a unit of page 1 is gone after the
  // change.
  EXPECT_EQ(lab.GetUnitNodePos(1101), nullptr);
  // The toggle is off for the chosen page and on for the others, the reverse of what one might
  // expect.
  EXPECT_FALSE(lab.pageBtnToggle[1]->IsOn());
  EXPECT_TRUE(lab.pageBtnToggle[0]->IsOn());
}

TEST_F(LaboratoryTest, AUnitWithoutANodeIsLeftOutWithAWarning) {
  PopupLab& lab = Lab();
  const int warnings = h.CountLogs(engine::LogType::Warning);
  // Two nodes for three units. The references are copied, but they point to the page's own nodes.
  std::vector<engine::Ref<ItemLab>> two(lab.nodeFirstList.begin(), lab.nodeFirstList.begin() + 2);
  // The units come in unsorted. They are put on the nodes in rising order, so 1103 is the one left
  // over and not the last one named.
  lab.InitNodeLine(two, {1103, 1101, 1102});
  EXPECT_GT(h.CountLogs(engine::LogType::Warning), warnings);
  EXPECT_EQ(two[0]->UnitIdx(), 1101);
  EXPECT_EQ(two[1]->UnitIdx(), 1102);
}

TEST_F(LaboratoryTest, APagesRedDotShowsWhenAUnitOfItCanBeResearchedNow) {
  struct Case {
    int era;
    long long gold;
    bool page1;
  } cases[] = {{1, 100000, false}, {2, 1199, false}, {2, 1200, true}, {2, 1900, true}};
  // Era 1 has nothing to research, whatever the gold. In era 2 the cheapest open unit, 1102, costs
  // 1200, so 1199 shows no dot and 1200 does.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "era " << c.era << " gold " << c.gold);
    SetEra(c.era, 0);
    SetMoney(c.gold);
    PopupLab& lab = Lab();
    EXPECT_EQ(Shown(lab.pageBtnReddot[0]), c.page1);
    // The dot of page 2 stays away even when page 1 has one, so each dot goes by its own page's
    // units.
    EXPECT_FALSE(Shown(lab.pageBtnReddot[1]));
  }
}

TEST_F(LaboratoryTest, EraBandsLightTheErasReachedAndRowsPastTheEraTableKeepTheirText) {
  SetEra(2, 0);
  PopupLab& lab = Lab();
  ASSERT_EQ(lab.rowList.size(), 8u);
  EXPECT_EQ(lab.rowList[0]->eraLineText->text(), "First era");
  auto* config = Kestovar::Config::Instance();
  // Index 1 is the band of era 2, the current one, which counts as reached; the next band is still
  // normal.
  EXPECT_EQ(lab.rowList[1]->eraLineImage->color(), config->GetImageColor("ItemLabBG_Active"));
  EXPECT_EQ(lab.rowList[2]->eraLineImage->color(), config->GetImageColor("ItemLabBG_Normal"));
  // The drawing walks over more bands than there are eras. A band without an era row has to be
  // passed over, and the marker text shows that it was not written to.
  lab.rowList[6]->eraLineText->text("kept");
  lab.Init(1);
  // The fixture has five eras.
  EXPECT_EQ(lab.rowList[6]->eraLineText->text(), "kept");
}

TEST_F(LaboratoryTest, FocusTargetBringsTheNodeToTheTopOfTheViewAndIgnoresAUnitWithoutOne) {
  PopupLab& lab = Lab();
  engine::ui::RectTransform& content = *lab.contentPanel;
  // Only the height may change; the sideways position is compared at the end.
  const float x = content.anchoredPosition().x;
  lab.FocusTarget(1103);
  const engine::Transform& view = lab.scrollRect->transform();
  // Both heights are taken in the space of the view, so that the content's own movement does not
  // blur the comparison.
  const float contentY = view.InverseTransformPoint(content.position()).y;
  const float nodeY = view.InverseTransformPoint(lab.GetUnitNodePos(1103)->position()).y;
  // Once moved, the node stands where the content's origin stood.
  EXPECT_GT(content.anchoredPosition().y, 0);
  // The content has been moved up by exactly the distance of the node below its origin, which puts
  // the node where the origin was.
  EXPECT_NEAR(contentY - nodeY, content.anchoredPosition().y - 0, 1e-3) << contentY << " " << nodeY;
  EXPECT_EQ(content.anchoredPosition().x, x);
  const engine::Vector2 before = content.anchoredPosition();
  const int warnings = h.CountLogs(engine::LogType::Warning);
  lab.FocusTarget(9999);
  // An unknown unit leaves the scroll where the last target put it and only writes a warning.
  EXPECT_EQ(content.anchoredPosition(), before);
  EXPECT_GT(h.CountLogs(engine::LogType::Warning), warnings);
}

TEST_F(LaboratoryTest, ALockedCardsTapOpensItsBarracksPageAtTheUnitWithAnArrowAboveIt) {
  ClearTutorial("8");
  SetEra(2, 0);
  LaidOutStage();
  BuildBoard();
  // Unit 1202 opens in era 2, which is reached, but it has not been researched, so the card is
  // locked and its tap leads to the laboratory.
  unitCard->Set(1202, 1, false);
  ASSERT_TRUE(unitCard->isLock);
  unitCard->OnClickLock();
  PopupLab* lab = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (lab = ShownUI<PopupLab>()) != nullptr; }, 2));
  EXPECT_EQ(lab->pageIndex, 1);
  InGameFocusArrow* arrow = nullptr;
  // The arrow is loaded on its own and can arrive after the popup, so it gets its own wait.
  ASSERT_TRUE(
      h.StepUntil([&] { return (arrow = engine::FindObjectOfType<InGameFocusArrow>()) != nullptr; }, 2));
  EXPECT_TRUE(arrow->hideTutorial);
  EXPECT_TRUE(arrow->oneTouchArrow);
  // Pinned to the unit's node.
  EXPECT_EQ(arrow->transform().parent(), lab->GetUnitNodePos(1202));
  // The page has also been scrolled to the unit; without it the arrow could stand outside the
  // view.
  EXPECT_GT(lab->contentPanel->anchoredPosition().y, 0);
}

TEST_F(LaboratoryTest, TheLaboratoryBuildingOpensTheMeleePage) {
  SetEra(2, 0);
  InGameStage& st = LaidOutStage();
  // The building names no unit, so page 1 opens with no target to scroll to.
  st.barracksLab->OnClickBarracks({});
  PopupLab* lab = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (lab = ShownUI<PopupLab>()) != nullptr; }, 2));
  EXPECT_EQ(lab->pageIndex, 1);
  EXPECT_EQ(Node(*lab, 1102).CurNodeState, State::UnLock);
}

TEST(LaboratoryContentTest, TheShippedPageHasARowPerEraAndANodePerUnitOfEveryLine) {
  // Needs only the asset catalog and the tables, so it runs without the game's root or a player.
  engine::testing::Harness h;
  GameStart::RegisterAssets(h.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables->Load();
  // Lists cached from fixture tables would otherwise be counted against the shipped page.
  Kestovar::BarracksUnitExtention::ResetCache();
  auto object = h.catalog().BuildNow(PopupLab::uiPath.Path, nullptr);
  PopupLab* lab = object->GetComponent<PopupLab>();
  ASSERT_NE(lab, nullptr);
  const size_t eras = tables->GetTable<Kestovar::Era>()->DataList().size();
  // More bands than eras are allowed, fewer are not, as an era would then have no band.
  ASSERT_GE(lab->rowList.size(), eras);
  for (size_t i = 0; i < lab->rowList.size(); ++i)
    EXPECT_EQ(lab->rowList[i]->nodeList.size(), std::min<size_t>(i + 1, 3)) << "row " << i + 1;
  // Gathers the nodes of the rows into the three columns, which are read right after it.
  lab->SetNodeList();
  const size_t nodes[] = {lab->nodeFirstList.size(), lab->nodeSecondList.size(), lab->nodeThirdList.size()};
  auto units = tables->GetTable<Kestovar::BarracksUnit>();
  // The numbers must match exactly for each of the three barracks: one unit more would be left out
  // with a warning, one fewer would leave an empty node on the page.
  for (int b = 1; b <= 3; ++b)
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(Kestovar::BarracksUnitExtention::GetTypeUnitList(*units, b, k).size(), nodes[k - 1])
          << "barracks " << b << " line " << k;
  EXPECT_EQ(lab->pageBtnList.size(), 3u);
  EXPECT_EQ(lab->pageBtnReddot.size(), 3u);
  EXPECT_EQ(lab->pageBtnToggle.size(), 3u);
  // There is no fixture here to do it at the end, and the cached lists belong to tables that go
  // away with this test.
  Kestovar::BarracksUnitExtention::ResetCache();
}

}  // namespace

namespace {

TEST_F(LaboratoryTest, FromTheSecondLevelTheInformationShowsTheBaseValueAndTheUpgradesGain) {
  // Level 2 doubles attack and hit points.
  auto level2 = tables->GetTable<Kestovar::BarracksUpgrade>()->GetData(2);
  // The increase is in thousandths as well: 1000 adds the full base value, so 12 gains 12 and 120
  // gains 120.
  level2->atk_incre(1000);
  level2->hp_incre(1000);
  stage().UpgradeData->GetLevelProperty(1)->Value(2);
  PopupLab& lab = Lab();
  ItemLab& node = Node(lab, 1101);
  const std::string atk = node.infoAtkText->text();
  const std::string hp = node.infoHpText->text();
  // The coloured number stays the base value of level 1, and the gain stands beside it in brackets
  // instead of being added in.
  EXPECT_NE(atk.find("<color=#372B1C>12</color>"), std::string::npos) << atk;
  EXPECT_NE(atk.find("(+12)"), std::string::npos) << atk;
  EXPECT_NE(hp.find("<color=#372B1C>120</color>"), std::string::npos) << hp;
  EXPECT_NE(hp.find("(+120)"), std::string::npos) << hp;
  EXPECT_EQ(node.upText->text(), "2/3");
}

TEST_F(LaboratoryTest, AResearchedUnitTakesOverTheWalkersOfItsKindOnTheGround) {
  SetEra(2, 0);
  SetMoney(1200);
  // Room for the three walkers placed below.
  stage().MAX_UNIT = 10;
  InGameStage& st = LaidOutStage();
  ArmyOnGround(st, 3, 1101);
  PopupLab& lab = Lab();
  Node(lab, 1102).OnClickUnlock();
  // The army in the player's data changes at once with the research, before a step has run.
  for (const auto& unit : stage().UnitList) EXPECT_EQ(unit->idx, 1102);
  h.Step(3);
  int upgraded = 0;
  // The walkers on the ground follow after a few steps. References to walkers that are gone read
  // as empty and are passed over, so the count of 3 stands for living ones.
  for (const auto& ref : st.barracksEnd->groundUnitList)
    if (ref && ref->UnitIdx() == 1102) ++upgraded;
  EXPECT_EQ(upgraded, 3);
}

}  // namespace
