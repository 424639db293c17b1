/*
 * Checks the two ways the tutorial finds the object it points at: registers, which enter
 * themselves in a registry under an ident, and GetTarget, which looks up hero cards, picker rows
 * and the upgrade panel's quest button on the screens that are open. Holder builds registers from
 * inactive templates, while NextLevelNeeds, Hero and Pager prepare the tables, the hero state and
 * the opened hero page, in that order. The registry tests follow an entry from its first
 * registration through its object's destruction to the clearing of the registry. The later tests
 * compare GetTarget with the very objects the fixture screens built.
 */
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/assets/AssetCatalog.h"
#include "heroes_shop/ItemCardHero.h"
#include "heroes_shop/ItemHeroMenuGroup.h"
#include "heroes_shop/PopupHeroList.h"
#include "screens/HUDBottom.h"
#include "screens/PageHeroMenu.h"
#include "tests/tutorial/TutorialTestBed.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/PopupBarracksUpgrade.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

// Switches modes without loading a scene.
class StillModes : public InGameSystem {
 public:
  // Runs the action inside the call, so the effects of a mode change are there to check on the
  // next line, without a frame step.
  void ChangeMode(GameType, std::function<void()> action) override {
    if (action) action();
  }
};

class TutorialTargetTest : public TutorialTestBed {
 protected:
  // An object made from a template, with a register of that ident on a child that is inactive.
  TutorialRegister* Holder(const std::string& name, TutorialIdent id) {
    // The name is part of the catalog address, so a test that builds several holders gives each a
    // different name.
    const std::string address = "Test/Register/" + name;
    h.catalog().RegisterTemplate(
        address, name,
        [id](engine::GameObject& root) {
          auto target = engine::GameObject::CreateUI("Target", &root.transform());
          target->AddComponent<TutorialRegister>().index = id;
          target->SetActive(false);
        },
        true);
    // The tree under uiRoot keeps the object; the returned pointer is only borrowed. The search
    // must include inactive children, because the template switches "Target" off.
    engine::GameObject* obj = h.catalog().BuildNow(address, &uiRoot->transform()).get();
    return obj ? obj->GetComponentInChildren<TutorialRegister>(true) : nullptr;
  }
  StageData& stage() { return *user().CurMode->StageData(); }
  // Adds one upgrade row, level 2 under the key "2". With `cards` at 10, a hero made with 3 cards
  // fails CanUpgrade until its count reaches 10.
  void NextLevelNeeds(int cards) {
    Define("upgrade_default_value", 10);
    auto table = std::make_shared<Kestovar::HeroUpgrade>();
    auto row = std::make_shared<Kestovar::HeroUpgradeData>();
    row->level(2);
    row->need_card(cards);
    table->DataList({row});
    table->FirstKey({"2"});
    tables->tableList.push_back(table);
    tables->Load();
  }
  std::shared_ptr<HeroData> Hero(int idx, int cards) {
    auto basic = tables->GetTable<Kestovar::HeroBasic>();
    // The first hero creates the table and later ones add to it, so a second call doesn't push
    // another HeroBasic table.
    if (!basic) {
      basic = std::make_shared<Kestovar::HeroBasic>();
      tables->tableList.push_back(basic);
    }
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(1);
    row->property_type(1);
    row->atk(50);
    row->hp(1000);
    // `auto` makes a copy, so the longer list has to be handed back through the setter. Rows and
    // keys grow together: after Hero(5, ...) and Hero(3, ...) the keys are "5", "3", in the order
    // of their rows.
    auto rows = basic->DataList();
    rows.push_back(row);
    basic->DataList(rows);
    auto keys = basic->FirstKey();
    keys.push_back(std::to_string(idx));
    basic->FirstKey(keys);
    tables->Load();
    auto hero =
        std::make_shared<HeroData>(idx, 1, cards, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    // The stage data and the test share this hero, so a card count changed by the tutorial shows
    // in the returned pointer.
    stage().HeroState[idx] = hero;
    return hero;
  }
  // The pager open, its hero page listing those owned heroes.
  HUDBottom& Pager(const std::vector<int>& owned) {
    root.UISystem().OpenUI<HUDBottom>();
    h.Step();
    HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>();
    EXPECT_NE(bottom, nullptr);
    // The cards follow the order of `owned`: with {3, 5}, heroIconList[1] is the card of hero 5.
    bottom->HeroUI()->ownGroup->Init(owned);
    return *bottom;
  }
};

TEST_F(TutorialTargetTest, ARegisterCreatedInactiveRegistersAndTheFirstOfAnIdentWins) {
  TutorialRegister* first = Holder("First", TutorialIdent::StageBtn);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::StageBtn), first);
  // Holder leaves Target alone, yet it comes out as the register's own object.
  EXPECT_EQ(first->Target.get(), &first->gameObject());
  Holder("Second", TutorialIdent::StageBtn);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::StageBtn), first);
  // A register without an ident registers nothing.
  Holder("Plain", TutorialIdent::None);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::None), nullptr);
}

TEST_F(TutorialTargetTest, AGoneRegisterHoldsItsIdentAsMissingUntilTheRegistryIsCleared) {
  TutorialRegister* first = Holder("First", TutorialIdent::FarmBtn);
  // The register sits on a child, so the parent is destroyed to remove the whole holder; the step
  // lets the destruction take effect.
  engine::Destroy(&first->transform().parent()->gameObject());
  h.Step();
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::FarmBtn), nullptr);
  // The dead entry still occupies the ident, so this live register is not entered in its place.
  Holder("Later", TutorialIdent::FarmBtn);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::FarmBtn), nullptr);
  // Every step finds it missing.
  Map("Tutorial_2", 2,
      [](TutorialMapBuilder& map) { map.AddStep<TargetStep>("Find").id = TutorialIdent::FarmBtn; });
  tutorial().StartTutorial("2");
  h.Step();
  EXPECT_TRUE(StepOf<TargetStep>("Tutorial_2", "Find")->missing);

  // Clearing frees the ident for the next register that is created. "Later" still exists but does
  // not move up by itself, which is why a new holder is built.
  tutorial().ClearRegisiter();
  TutorialRegister* fresh = Holder("Fresh", TutorialIdent::FarmBtn);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::FarmBtn), fresh);
}

TEST_F(TutorialTargetTest, AStepTakesItsRegistersTarget) {
  TutorialRegister* reg = Holder("Holder", TutorialIdent::LabBtn);
  auto other = engine::GameObject::CreateUI("Elsewhere", &uiRoot->transform());
  // Target changes after registration, and the step still finds "Elsewhere": the registry leads to
  // the register, and its Target is read at lookup.
  reg->Target = other.get();
  Map("Tutorial_2", 2,
      [](TutorialMapBuilder& map) { map.AddStep<TargetStep>("Find").id = TutorialIdent::LabBtn; });
  tutorial().StartTutorial("2");
  h.Step();
  EXPECT_EQ(Journal().back(), "found Elsewhere");
  // The only step completes inside its start, so the tutorial is already over after one frame.
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialTargetTest, ChangingTheGameTypeAndANewGameEmptyTheRegistry) {
  root.Replace<InGameSystem>(std::make_unique<StillModes>());
  Holder("A", TutorialIdent::Quest);
  // The root starts out as GameType::None, so this call is no change and the entry must survive
  // it.
  root.ChangeGameType(GameType::None);
  EXPECT_NE(tutorial().GetRegister(TutorialIdent::Quest), nullptr) << "the same type changes nothing";
  root.ChangeGameType(GameType::Main);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::Quest), nullptr);

  // The change to Main emptied the registry, so it is filled again. The assertion below makes sure
  // the final null comes from NextGameStage.
  Holder("B", TutorialIdent::Quest);
  ASSERT_NE(tutorial().GetRegister(TutorialIdent::Quest), nullptr);
  root.InGameSystem().NextGameStage(1);
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::Quest), nullptr);
}

TEST_F(TutorialTargetTest, AddDataPointsARegisterAtItsOwnObjectAndRegistersIt) {
  TutorialRegister* reg = Holder("Node", TutorialIdent::None);
  auto other = engine::GameObject::CreateUI("Elsewhere", &uiRoot->transform());
  // Pointed away first, so the checks below prove that AddData overwrites an existing Target as
  // well as the ident.
  reg->Target = other.get();
  reg->AddData(TutorialIdent::StageFirst);
  EXPECT_EQ(reg->index, TutorialIdent::StageFirst);
  EXPECT_EQ(reg->Target.get(), &reg->gameObject());
  EXPECT_EQ(tutorial().GetRegister(TutorialIdent::StageFirst), reg);
}

TEST_F(TutorialTargetTest, FourIdentsAreLookedUpWhenNeeded) {
  for (int id = 0; id <= 61; ++id) {
    // Raw values of the enum. The last test of this file skips the same four, so both lists must
    // change together.
    const bool dynamic = id == 14 || id == 23 || id == 38 || id == 56;
    EXPECT_EQ(tutorial().IsDynamaicTarget(static_cast<TutorialIdent>(id)), dynamic) << id;
  }
}

// GetTarget has a side effect for HeroItem: it tops up the hero's cards to what the next level
// needs. Hero 5 goes from 3 to 10, while hero 3 already has 12 and keeps them.
TEST_F(TutorialTargetTest, TheHeroCardIsReadyToUpgradeWhenTheTutorialPointsAtIt) {
  NextLevelNeeds(10);
  auto five = Hero(5, 3);
  auto three = Hero(3, 12);
  HUDBottom& bottom = Pager({3, 5});
  engine::GameObject* card = &bottom.HeroUI()->ownGroup->heroIconList[1]->gameObject();
  // Without this precondition the top-up could not be told from a hero that was ready all along.
  ASSERT_FALSE(five->CanUpgrade());

  EXPECT_EQ(tutorial().GetTarget(TutorialIdent::HeroItem, 5, -1), card);
  EXPECT_EQ(five->CardCount, 10);
  EXPECT_TRUE(five->CanUpgrade());
  // The sub-index is not read; a hero that can upgrade keeps its cards.
  EXPECT_EQ(tutorial().GetTarget(TutorialIdent::HeroItem, 5, 7), card);
  EXPECT_EQ(five->CardCount, 10);
  tutorial().GetTarget(TutorialIdent::HeroItem, 3, -1);
  EXPECT_EQ(three->CardCount, 12);
  // A hero the page does not show has no card.
  EXPECT_EQ(tutorial().GetTarget(TutorialIdent::HeroItem, 9, -1), nullptr);
}

TEST_F(TutorialTargetTest, ThePickerTargetsAreNoneWhileThePickerIsClosedOrListsNoRow) {
  Define("first_special_draw_hero_idx", 5);
  for (TutorialIdent id : {TutorialIdent::ItemBattleHero, TutorialIdent::HeroChange_HeroIcon})
    EXPECT_EQ(tutorial().GetTarget(id, -1, -1), nullptr);
  root.UISystem().OpenUI<PopupHeroList>();
  h.Step();
  // Proves the picker is open, so the nulls below come from its empty list and not from a closed
  // popup.
  ASSERT_NE(root.UISystem().GetUI<PopupHeroList>(), nullptr);
  for (TutorialIdent id : {TutorialIdent::ItemBattleHero, TutorialIdent::HeroChange_HeroIcon})
    EXPECT_EQ(tutorial().GetTarget(id, -1, -1), nullptr);
}

TEST_F(TutorialTargetTest, TheUpgradePanelsQuestButtonIsATargetOnlyWhileThePanelIsOpen) {
  EXPECT_EQ(tutorial().GetTarget(TutorialIdent::Quest_InUpgrade, -1, -1), nullptr);
  root.UISystem().OpenUI<PopupBarracksUpgrade>();
  h.Step();
  auto* panel = root.UISystem().GetUI<PopupBarracksUpgrade>();
  ASSERT_NE(panel, nullptr);
  engine::GameObject* button = panel->GetQuestBtn();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->name(), "RewardBtn");
  EXPECT_EQ(tutorial().GetTarget(TutorialIdent::Quest_InUpgrade, -1, -1), button);
  // Deactivating the object is enough to lose the target, even though the test doesn't close the
  // panel through the UI system.
  panel->gameObject().SetActive(false);
  EXPECT_EQ(tutorial().GetTarget(TutorialIdent::Quest_InUpgrade, -1, -1), nullptr);
}

TEST_F(TutorialTargetTest, EveryOtherIdentHasNoLookedUpTarget) {
  // A live register under StageBtn shows that GetTarget does not fall back on the registry: that
  // ident still gives null in the loop.
  Holder("Registered", TutorialIdent::StageBtn);
  for (int id = 0; id <= 61; ++id) {
    if (id == 14 || id == 23 || id == 38 || id == 56) continue;
    EXPECT_EQ(tutorial().GetTarget(static_cast<TutorialIdent>(id), 1, 1), nullptr) << id;
  }
}

}  // namespace
}  // namespace tuttest
