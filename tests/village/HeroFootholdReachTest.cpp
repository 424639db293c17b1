#include <gtest/gtest.h>

#include <string>

#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "screens/HUDBottom.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

// The village's hero footholds as the game ships them: a player in the last era reaches every one of
// them, the foothold and the "+" on the next one on the screen and clear of the interface.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ShippedOptions;

GameRoot& Root() {
  return *GameRoot::Instance();
}

bool OnScreen(engine::Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::width() && p.y <= engine::Screen::height();
}

TEST(HeroFootholdReachTest, EveryNextFootholdAndItsPlusLieOnTheScreenClearOfTheInterface) {
  for (int open = 1; open <= 4; ++open) {
    SCOPED_TRACE("open footholds " + std::to_string(open));
    const std::string saved = Kestovar::testing::ReturningPlayersSave([open](UserDataSystem& user) {
      StageData& stage = *user.CurMode->StageData();
      stage.activeHeroSlot.Value(open);
      stage.EraState->CurrentEra = 5;
      stage.EraState->CurrentEraProperty.Value(5);
    });
    GameHarness h(ShippedOptions());
    ASSERT_TRUE(BootFromSave(h, saved));
    InGameBarracksEnd* ground = nullptr;
    ASSERT_TRUE(h.StepUntil(
        [&] {
          InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
          ground = village && village->curInGameStage ? village->curInGameStage->barracksEnd.get() : nullptr;
          return ground && ground->addButton && ground->addButton->gameObject().activeInHierarchy();
        },
        10));
    // The offers' button of the HUD's right column shows, as it does for most players.
    HudRight* right = Root().UISystem().GetUI<HudRight>();
    ASSERT_NE(right, nullptr);
    right->SetPackageBtnShow(true);
    for (const auto& button : right->packageBtn)
      if (button) button->gameObject().SetActive(true);
    h.StepSeconds(2);
    InGameHeroSlot& next = *ground->heroSlotList[open];
    const engine::Vector2 plate = engine::ui::UiQuery::ScreenPointOf(next.heroTrans->gameObject());
    EXPECT_TRUE(OnScreen(plate)) << plate.x << "," << plate.y;
    engine::ui::Button& plus = *ground->addButton->btn;
    const engine::Vector2 at = h.ScreenPointOf(plus);
    EXPECT_TRUE(OnScreen(at)) << at.x << "," << at.y;
    auto hits = h.HitsAt(at);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits[0].gameObject->transform().IsChildOf(plus.transform()))
        << "covered by " << hits[0].gameObject->name();
    // The tap on the "+" opens the foothold.
    EXPECT_TRUE(h.Tap(plus));
    h.StepSeconds(1);
    EXPECT_EQ(Root().UserData().CurMode->StageData()->activeHeroSlot.Value(), open + 1);
  }
}

}  // namespace
