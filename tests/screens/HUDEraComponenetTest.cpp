/*
 * Checks the era panel of the HUD against an era table and a player record filled by hand. A test
 * adds the table rows with Eras, then calls Make, which sets the record, builds the panel and
 * binds it; after that it changes the item count or invokes a button and reads the panel's texts,
 * bar, ready look and arrow. Texts follow a change at once, while the bar, the arrow and the
 * popups need the harness h to be stepped. The current era and the item count exist both as plain
 * fields and as properties, and the fixture keeps each pair equal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDEraComponenet.h"
#include "tests/screens/ScreensTestBed.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/InGameFocusArrow.h"
#include "village/PopupEraUpgradeInfo.h"
#include "village/PopupEraUpgradeStart.h"

namespace screenstest {
namespace {

// Collects the requested tutorial keys instead of starting anything, so a test can compare the
// list with the keys it expects.
class StartingTutorial : public TutorialSystem {
 public:
  void StartTutorial(const std::string& key) override { started.push_back(key); }
  std::vector<std::string> started;
};

// The colours differ so that a lookup with the wrong era shows. In era 2 the button takes
// EraBack03, the colour of the next era; in era 3, when that is the last one, it takes EraBack03
// as well.
const char* kColours = R"({"ImageColorDefines": [
  {"key_string": "EraBack02", "color": "#FF0000FF"},
  {"key_string": "EraBack03", "color": "#00FF00FF"},
  {"key_string": "EraBack04", "color": "#0000FFFF"}]})";

class HUDEraComponenetTest : public ScreensTestBed {
 protected:
  HUDEraComponenetTest() {
    auto config = Kestovar::Config::FromJson(kColours);
    config->Load();
    Kestovar::Config::SetInstance(config);
    auto recording = std::make_unique<StartingTutorial>();
    // The pointer is taken before the move, because root owns the object afterwards and recording
    // is left empty.
    tutorial = recording.get();
    root->Replace<TutorialSystem>(std::move(recording));
    Text("str_era_start", "Advance to the {0}");
    Text("str_next_era_getting_ready", "Coming soon");
    Text("str_last_era_upgrade_toast", "Newest era");
    Text("str_era_name_2", "Bronze Age");
    Text("str_era_name_3", "Iron Age");
    Text("str_era_name_4", "Steam Age");
    holder = engine::GameObject::CreateUI("Screen", &uiRoot->transform());
  }
  // The configuration is global, so it is cleared here to keep these colours out of the next test.
  ~HUDEraComponenetTest() override { Kestovar::Config::SetInstance(nullptr); }

  // costs[i] is the item count that entering era i + 1 takes: {0, 10, 40} makes eras 1 to 3, where
  // era 1 is left at 10 items and era 2 at 40.
  void Eras(std::vector<int> costs) {
    for (size_t i = 0; i < costs.size(); ++i) {
      auto row = std::make_shared<Kestovar::EraData>();
      row->idx(static_cast<int>(i) + 1);
      row->name("str_era_name_" + std::to_string(i + 1));
      row->item_value(costs[i]);
      AddRow<Kestovar::Era>(row, std::to_string(i + 1));
    }
  }
  // The record is written before the panel exists, so Init already reads the wanted era and count.
  // The inner block ends the construction scope before Init is called.
  HUDEraComponenet& Make(int era, int items) {
    record().CurrentEraProperty.Value(era);
    record().CurrentEra = era;
    record().EraItemProperty.Value(items);
    record().EraItem = items;
    {
      engine::ConstructionScope scope;
      panel = &HUDEraComponenet::Build(*holder);
    }
    panel->Init();
    h.Step();
    return *panel;
  }
  ::EraData& record() { return *stage().EraState; }
  // The field goes first: the panel reacts inside the property write and should find both values
  // equal by then.
  void Items(int n) {
    record().EraItem = n;
    record().EraItemProperty.Value(n);
  }
  bool Ready() const { return panel->eraBtnActiveAnim->gameObject().activeSelf(); }
  // The arrow is loaded on demand, so the reference can still be empty and has to be tested before
  // its object is asked.
  bool ArrowShown() const { return panel->eraFocusArrow && panel->eraFocusArrow->activeSelf(); }
  // A hidden toast keeps its old message, so it counts as an empty text here, just like a toast
  // that was never made.
  std::string Toast() {
    auto* toast = ui().GetUI<Kestovar::PopupToastmessage>();
    return toast && toast->gameObject().activeSelf() ? toast->message->text() : "";
  }
  // Popups appear some steps after they are asked for. The lookup is repeated until the popup
  // exists and is active, and null comes back when none was made within the limit.
  template <class T>
  T* Opened() {
    T* popup = nullptr;
    h.StepUntil([&] { return (popup = ui().GetUI<T>()) != nullptr && popup->gameObject().activeSelf(); }, 1);
    return popup;
  }

  StartingTutorial* tutorial = nullptr;
  engine::Ref<engine::GameObject> holder;
  HUDEraComponenet* panel = nullptr;
};

// 30 of 40 items put the bar's goal at 0.75. After 0.35 seconds it must be on its way, and after
// 0.85 seconds in all it must have arrived.
TEST_F(HUDEraComponenetTest, TheBarFillsTowardsTheNextErasCost) {
  Eras({0, 10, 40, 60});
  Make(2, 30);
  EXPECT_EQ(panel->eraProgText->text(), "30/40");
  h.StepSeconds(0.35);
  const float halfway = panel->eraProg->value();
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.75f);
  h.StepSeconds(0.5);
  EXPECT_NEAR(panel->eraProg->value(), 0.75f, 1e-4f);
  EXPECT_FALSE(Ready());
  EXPECT_FALSE(panel->arrowLoadStart);
  EXPECT_EQ(panel->eraBtnTitleText->text(), "Advance to the Iron Age");
  EXPECT_EQ(panel->eraButtonText->text(), "Advance to the Iron Age");
  EXPECT_EQ(panel->eraBtnImage->color(), Kestovar::Config::Instance()->GetImageColor("EraBack03"));
  EXPECT_EQ(panel->eraBtnInImage->color(), Kestovar::Config::Instance()->GetImageColor("EraBack03"));
}

TEST_F(HUDEraComponenetTest, ReachingTheCostShowsTheArrowAndPlaysTheReadyLookOnce) {
  Eras({0, 10, 40, 60});
  Make(2, 30);
  Items(40);
  ASSERT_TRUE(h.StepUntil([&] { return ArrowShown(); }, 1));
  engine::GameObject* arrow = panel->eraFocusArrow.get();
  EXPECT_TRUE(Ready());
  EXPECT_TRUE(panel->eraBtnActiveAnim->CurrentState(0).IsName("ScaleShow"));
  // The show has to be over before the next change, or a replay could not be told from the first
  // run.
  h.StepSeconds(1.5);
  ASSERT_FALSE(panel->eraBtnActiveAnim->CurrentState(0).IsName("ScaleShow"));
  // 41 is still past the cost of 40, so the threshold is not crossed again and nothing may
  // restart.
  Items(41);
  h.Step();
  EXPECT_FALSE(panel->eraBtnActiveAnim->CurrentState(0).IsName("ScaleShow"))
      << "the ready look plays its show once";
  h.Step(3);
  EXPECT_EQ(panel->eraFocusArrow.get(), arrow) << "the one arrow is shown again, not loaded anew";
  EXPECT_TRUE(ArrowShown());
}

// Entering era 2 takes its cost from the items: 12 - 10 leaves 2, shown against the next cost as
// "2/40". The tutorial with key "4" is requested once the popup has closed, not while it is open.
TEST_F(HUDEraComponenetTest, TheReachedButtonEntersTheNextEraOnceAndTheEraTutorialFollows) {
  Eras({0, 10, 40});
  Make(1, 12);
  ASSERT_TRUE(h.StepUntil([&] { return ArrowShown(); }, 1));
  panel->eraUpgradeBtn->onClick.Invoke();
  EXPECT_FALSE(ArrowShown());
  PopupEraUpgradeStart* popup = Opened<PopupEraUpgradeStart>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->eraData, nullptr);
  EXPECT_EQ(popup->eraData->idx(), 2);
  EXPECT_EQ(record().CurrentEraProperty.Value(), 2);
  EXPECT_EQ(record().EraItemProperty.Value(), 2);
  EXPECT_EQ(panel->eraProgText->text(), "2/40") << "the raised era is shown at once";
  EXPECT_TRUE(tutorial->started.empty());
  popup->Hide();
  ASSERT_TRUE(h.StepUntil([&] { return !popup->gameObject().activeSelf(); }, 3));
  EXPECT_EQ(tutorial->started, (std::vector<std::string>{"4"}));
}

// A count equal to the cost is enough, here 40 of 40, and the button works without waiting for the
// arrow.
TEST_F(HUDEraComponenetTest, EnteringTheThirdEraStartsNoTutorial) {
  Eras({0, 10, 40, 60});
  Make(2, 40);
  panel->eraUpgradeBtn->onClick.Invoke();
  PopupEraUpgradeStart* popup = Opened<PopupEraUpgradeStart>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(record().CurrentEraProperty.Value(), 3);
  popup->Hide();
  ASSERT_TRUE(h.StepUntil([&] { return !popup->gameObject().activeSelf(); }, 3));
  EXPECT_TRUE(tutorial->started.empty());
}

TEST_F(HUDEraComponenetTest, BelowTheCostTheButtonGivesNoEra) {
  Eras({0, 10, 40});
  Make(1, 9);
  panel->eraUpgradeBtn->onClick.Invoke();
  // The steps give a popup time to appear, so that its absence means something.
  h.Step(5);
  EXPECT_EQ(ui().GetUI<PopupEraUpgradeStart>(), nullptr);
  EXPECT_EQ(record().CurrentEraProperty.Value(), 1);
  EXPECT_EQ(record().EraItemProperty.Value(), 9);
}

TEST_F(HUDEraComponenetTest, TheProgressTapOpensTheEraInformation) {
  Eras({0, 10, 40});
  Make(1, 3);
  panel->eraProgBtn->onClick.Invoke();
  PopupEraUpgradeInfo* info = Opened<PopupEraUpgradeInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->initCount, 1);
}

// With three rows, era 3 has no successor. Its goal comes from the definition under
// LastEraGoalKey, and the title still names era 4 through its text key although the table has no
// such row.
TEST_F(HUDEraComponenetTest, InTheLastEraTheGoalIsFixedAndBothTapsOnlySayTheEraIsComing) {
  Eras({0, 10, 40});
  Define(HUDEraComponenet::LastEraGoalKey, 28);
  Make(3, 20);
  EXPECT_TRUE(panel->isMaxEra);
  EXPECT_EQ(panel->eraProgText->text(), "20/28");
  EXPECT_EQ(panel->eraBtnTitleText->text(), "Advance to the Steam Age");
  EXPECT_EQ(panel->eraButtonText->text(), "Coming soon");
  EXPECT_EQ(panel->eraBtnImage->color(), Kestovar::Config::Instance()->GetImageColor("EraBack03"));
  Items(28);
  h.StepSeconds(1);
  EXPECT_TRUE(Ready());
  EXPECT_FALSE(panel->arrowLoadStart) << "no arrow points at an era that does not exist";

  panel->eraUpgradeBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Toast() == "Newest era"; }, 1));
  EXPECT_EQ(record().CurrentEraProperty.Value(), 3);
  // The toast is hidden by hand so that the second tap has to bring it up again.
  ui().GetUI<Kestovar::PopupToastmessage>()->gameObject().SetActive(false);
  panel->eraProgBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Toast() == "Newest era"; }, 1));
  EXPECT_EQ(ui().GetUI<PopupEraUpgradeInfo>(), nullptr);
}

TEST_F(HUDEraComponenetTest, AMissingGoalCountsAsReachedInsteadOfDividingByIt) {
  // The tuning of the last era's goal is missing.
  Eras({0, 10, 40});
  // The goal reads as 0 here, so the bar is put at full instead of being worked out as 5 / 0.
  Make(3, 5);
  EXPECT_EQ(panel->eraProgText->text(), "5/0");
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(panel->eraProg->value(), 1.0f);
  EXPECT_TRUE(Ready());
}

TEST_F(HUDEraComponenetTest, ALaterInitDropsTheEarlierBinding) {
  Eras({0, 10, 40});
  Make(1, 3);
  panel->Init();
  panel->Init();
  panel->eraProgText->text("x");
  Items(4);
  EXPECT_EQ(panel->eraProgText->text(), "4/10");
  // A binding left behind by any of the three Init calls, the one in Make included, would reach a
  // destroyed panel at the next change and log an error.
  engine::Destroy(holder.get());
  h.Step();
  Items(5);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace screenstest
