/*
 * Drives NextGameStage(1), the start of a new game, and checks what it leaves in the save file,
 * the player's records and the running mode. Progress is written straight into the data objects,
 * the reset is called, and the result is read back from those objects or parsed from the file on
 * disk. Order matters to the reset: one save is written before anything is cleared, and a second
 * is left pending for the cleared state. The last two tests cover a mode that is still registered
 * and one that is already destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/player/BarracksData.h"
#include "data/player/HeroData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserData_generated.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "progression/NavigatorSystem.h"
#include "tests/village/ModeTestBed.h"
#include "tutorial/TutorialRegister.h"

namespace modetest {
namespace {

class NewGameResetTest : public ModeTestBed {
 protected:
  NewGameResetTest() {
    StartingTables();
    // The flag is static and outlives the test bed, so it is set for each test here and does not
    // depend on what an earlier test left.
    TestVillage::askStage = false;
  }
  // What the save file on disk holds now; fails the test when there is none.
  std::shared_ptr<const Kestovar::UserDataBuffer> SavedFile() {
    auto bytes = engine::Files::ReadAllBytes(user().GetSaveFilePath());
    // Null goes back to the caller, whose ASSERT_NE ends the test before Root() is read.
    if (!bytes) return nullptr;
    return Kestovar::UserDataBuffer::FromBytes(std::move(*bytes));
  }
  // A player who got somewhere: gold, gems, runes and energy, an army, an open second barracks, a
  // levelled hero and a researched unit, as a save holds them.
  void SomeProgress() {
    mode().Money().Value(engine::BigInteger(500));
    mode().Material().Value(40);
    user().Cash.Value(20);
    user().Rune.Value(engine::BigInteger(7));
    Army(2);
    stage().BarracksState[2] = std::make_shared<BarracksData>(2, true);
    stage().HeroState[10101] = std::make_shared<HeroData>(
        10101, 1, 3, 0, 2, false, HeroData::TierList{{1, 2}}, HeroData::TierList{}, HeroData::TierList{},
        std::vector<int>{1, 1, 0, 0, 0}, std::vector<bool>{true, true, false, false, false});
    // Unit 102 is not researched in the starting tables, so a reset that kept the old entry would
    // show up as true.
    stage().UpgradeData->researchDict.Set(102, true);
  }
};

TEST_F(NewGameResetTest, TheResetSavesAtOnceFirstAndAsksForADeferredSaveLast) {
  SomeProgress();
  // With the old file gone, whatever SavedFile() reads next was written by the reset. The check of
  // the saving flag does the same for the deferred save: it is down before, so the reset must have
  // raised it.
  std::filesystem::remove(user().GetSaveFilePath());
  ASSERT_FALSE(user().saving);
  root.InGameSystem().NextGameStage(1);

  // The save written at once holds the progress as it was before the reset.
  auto before = SavedFile();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->Root().money()->str(), "500");
  EXPECT_EQ(before->Root().cash(), 20);
  EXPECT_TRUE(user().saving) << "a deferred save is pending";

  // Three updates of 0.2 s hand the saver 0.6 s of time. FinishWrites must follow, or the file
  // could be read before the write has ended.
  for (int i = 0; i < 3; ++i) user().Saver().Update(0.2f);
  user().Saver().FinishWrites();  // the deferred save is written off the main thread
  auto after = SavedFile();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Root().money()->str(), "0");
  EXPECT_EQ(after->Root().cash(), 0);
  ASSERT_NE(after->Root().herodatas(), nullptr);
  // SomeProgress writes a hero record for 10101 alone; the saved file must hold both heroes of the
  // starting tables.
  EXPECT_EQ(after->Root().herodatas()->size(), 2u);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(NewGameResetTest, EveryRecordIsTheStartingOneAndTheCurrenciesAreZero) {
  SomeProgress();
  // The copied pointer keeps the old record alive, so a new record cannot reuse its address and
  // the later comparison really tells the two apart.
  const auto oldBarracks = stage().BarracksState[1];
  root.InGameSystem().NextGameStage(1);

  // An exact match needs the clock to read the same here as it did in the reset, so no frame is
  // stepped in between.
  EXPECT_EQ(engine::Preferences::GetString("save_stage_clear_time"),
            std::to_string(TimeSystem::GetCurTime().Ticks()));
  EXPECT_EQ(stage().UnitList.Count(), 0);

  ASSERT_EQ(stage().BarracksState.size(), 3u);
  // Indices 1, 2 and 3 have the orders 0, 1 and 2. Barracks 2 was opened by SomeProgress and has
  // to be closed again.
  for (int idx : {1, 2, 3}) {
    SCOPED_TRACE(idx);
    auto barracks = stage().GetBarracks(idx);
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(barracks->IsOpend, idx == 1) << "open exactly at the floor of order 0";
  }
  EXPECT_NE(stage().GetBarracks(1), oldBarracks) << "made anew";

  ASSERT_EQ(stage().HeroState.size(), 2u);
  for (int idx : {10101, 10201}) {
    SCOPED_TRACE(idx);
    auto hero = stage().GetHero(idx);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsLock);
    EXPECT_EQ(hero->Level, 1);
    EXPECT_EQ(hero->CardCount, 0);
    EXPECT_EQ(hero->UpgradeCount, 0);
    EXPECT_EQ(hero->recoveryTime.Ticks(), 0);
    EXPECT_TRUE(hero->upAtkTierList.empty());
    EXPECT_TRUE(hero->upHpTierList.empty());
    EXPECT_TRUE(hero->upHprTierList.empty());
    EXPECT_EQ(std::vector<int>(hero->SkillLevelList.begin(), hero->SkillLevelList.end()),
              (std::vector<int>{0, 0, 0, 0, 0}));
    // The first of the five skills is unlocked from the start, although its level is still 0.
    EXPECT_EQ(hero->SkillUnlockList, (std::vector<bool>{true, false, false, false, false}));
  }

  // Researched from the start only where the table says so.
  auto researched = [&](int idx) {
    bool value = true;
    // The lookup itself is checked, so an entry that is absent fails here and does not pass as
    // "not researched".
    EXPECT_TRUE(stage().UpgradeData->researchDict.TryGetValue(idx, value)) << idx;
    return value;
  };
  EXPECT_TRUE(researched(101));
  EXPECT_FALSE(researched(102));
  EXPECT_FALSE(researched(201));

  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(0));
  EXPECT_EQ(mode().Material().Value(), 0);
  EXPECT_EQ(user().Cash.Value(), 0);
  EXPECT_EQ(user().Rune.Value(), engine::BigInteger(0));
}

TEST_F(NewGameResetTest, ARunningModeIsTakenDownAndTheRegistrationCleared) {
  auto& village = engine::GameObject::Create("Village")->AddComponent<TestVillage>();
  // Adding the component is enough to register the mode; no frame has run yet.
  ASSERT_EQ(Mode<TestVillage>(), &village);
  root.UISystem().OpenUI<TestHudPart>();
  h.Step();
  ASSERT_NE(root.UISystem().GetUI<TestHudPart>(), nullptr);
  root.NavigatorSystem().listNavi.push_back({});
  root.NavigatorSystem().OnChangeList = [] {};

  root.InGameSystem().NextGameStage(1);
  EXPECT_EQ(JournalOf("village UnLoad").size(), 1u);
  EXPECT_FALSE(root.InGameSystem().CurInGame);
  EXPECT_EQ(root.UISystem().GetUI<TestHudPart>(), nullptr) << "the mode's screens are released";
  EXPECT_TRUE(root.NavigatorSystem().listNavi.empty());
  EXPECT_FALSE(root.NavigatorSystem().OnChangeList) << "the navigator page's action goes with the stage";
}

TEST_F(NewGameResetTest, AModeDestroyedWithItsSceneIsNotTakenDownAgain) {
  auto& village = engine::GameObject::Create("Village")->AddComponent<TestVillage>();
  engine::Destroy(&village.gameObject());
  // The step lets the destruction take effect, so the mode is gone when the reset runs. UnLoad
  // must not be called on it then.
  h.Step();
  root.InGameSystem().NextGameStage(1);
  EXPECT_TRUE(JournalOf("village UnLoad").empty());
  EXPECT_FALSE(root.InGameSystem().CurInGame);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace modetest
