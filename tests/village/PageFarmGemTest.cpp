// The farm page's once-a-second gem check against the shipped farm.
#include <gtest/gtest.h>

#include <memory>

#include "data/player/FarmData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/ContentsOpen.h"
#include "engine/core/GameObject.h"
#include "screens/PageFarm.h"
#include "tests/village/FarmFixture.h"
#include "village/InGameFarmer.h"
#include "village/InGameGemFarmingUI.h"

namespace {

// The record counter takes plain int keys, hence the cast of the enum value.
constexpr int kFreeFindings = static_cast<int>(Kestovar::ConfigEnums::RecordCountKeys::NormalGemFarmingCnt);

class PageFarmGemTest : public FarmFixture {
 protected:
  // Adds the content row 1005, tied to stage 1, together with a clear record of that stage.
  // Nothing takes this back, so cases with closed content must come before the open ones.
  void OpenFlyingBonus() {
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(1005);
    row->stage(1);
    row->value(0);
    AddRow<Kestovar::ContentsOpen>(row, "1005");
    stage().stageState.Add({1, -1}, std::make_shared<StageClearData>(1, -1, true, 0));
  }
};

TEST_F(PageFarmGemTest, BubblesFollowTheContentTheFreeFindingsAndTheirOwnTimes) {
  struct Case {
    bool open;
    int findings;
    bool freeDue, adsDue;
    bool freeBubble, adsBubble;
  } cases[] = {
      {false, 5, true, true, false, false},  // flying bonuses closed: nothing at all
      {true, 2, true, true, true, false},    // two findings: only the free bubble, ads time or not
      {true, 3, true, true, true, true},     // from three on the advertisement bubble too
      {true, 3, false, true, false, true},   // each only once its own time has come
      {true, 4, true, false, true, false},
  };
  // Two farmers are hired because the third case expects both bubbles from a single check.
  Hire(2);
  InGameBarracksFarm& f = LoadFarm();
  SettleFarmers(f);
  auto pageObject = engine::GameObject::Create("PageFarm");
  auto& page = pageObject->AddComponent<PageFarm>();
  page.farmBarracks = &f;
  bool opened = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "open " << c.open << " findings " << c.findings);
    if (c.open && !opened) {
      OpenFlyingBonus();
      opened = true;
    }
    // The farm and page are shared by all the cases, so bubbles, farmers and run flags go back to
    // idle before each one.
    for (auto& bubble : f.gemFarmingUIList) bubble->gameObject().SetActive(false);
    for (auto& farmer : f.farmerList) farmer->HaveFarmingUI = false;
    f.runNormalFarming = f.runAdsFarming = false;
    // AddRecordCount adds to what is there: without the clear, the second case would count 5 + 2 =
    // 7 findings instead of 2.
    user().RecordCount.clear();
    user().AddRecordCount(kFreeFindings, c.findings);
    const engine::DateTime now = TimeSystem::GetCurTime();
    // A time one second in the past is due; one 3600 s ahead is not.
    farm().nextNormalGemTime = now.AddSeconds(c.freeDue ? -1 : 3600);
    farm().nextAdsGemTime = now.AddSeconds(c.adsDue ? -1 : 3600);
    // The check is called directly, so the case does not depend on the page's own timer.
    page.CheckGemFarming();
    EXPECT_EQ(f.runNormalFarming, c.freeBubble);
    EXPECT_EQ(f.runAdsFarming, c.adsBubble);
  }
}

}  // namespace
