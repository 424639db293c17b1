#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/AchievementSystem.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"

// The game exactly as the executable puts it together: the app's list of entries, and no hook,
// opener or double installed by the test.

namespace {

engine::testing::HarnessOptions Shipped(engine::testing::HarnessOptions options = {}) {
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  return options;
}

struct ShippedGame {
  explicit ShippedGame(engine::testing::HarnessOptions options = {}) : h(Shipped(std::move(options))) {
    h.loadComplete = [] { return GameRoot::LoadComplete; };
  }
  GameRoot& root() { return *GameRoot::Instance(); }
  // The actions the root ran that no entry provides.
  std::vector<std::string> Unprovided() const {
    std::vector<std::string> found;
    for (const auto& log : h.logs())
      if (log.message.find("nothing in this build performs") != std::string::npos)
        found.push_back(log.message);
    return found;
  }

  GameHarness h;
};

bool Near(engine::Vector3 a, engine::Vector3 b) {
  return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

TEST(ShippedGameTest, FlyingRewardsLeaveTheirStartAndLandWhereTheyAreCounted) {
  ShippedGame game;
  ASSERT_TRUE(game.h.BootToLoadComplete());
  auto& root = game.root();
  // A counter of some screen, as the top bar's would be.
  auto counter = engine::GameObject::CreateUI("Counter", root.MainUITrans.get());
  counter->transform().position({900, 1700, 0});
  auto& counterImage = counter->AddComponent<engine::ui::Image>();
  int landed = 0;
  const std::vector<bool> useCustomEnd = {false, true};
  const std::vector<engine::Component*> ends = {nullptr, &counterImage};
  root.PlayMultiGoodsEffect(
      0, {1, 1}, {1, 3}, {50, 7}, [&] { ++landed; }, &useCustomEnd, &ends);

  std::vector<engine::GameObject*> icons;
  ASSERT_TRUE(game.h.StepUntil(
      [&] {
        icons = game.h.FindAll("GoodsEffect");
        return icons.size() == 2;
      },
      2));
  // Spread across the screen at half its height; the gold has no counter on screen yet and lands
  // on the zero point, the gems on the given counter.
  const engine::Vector3 starts[] = {{360, 960, 0}, {720, 960, 0}};
  const engine::Vector3 targets[] = {{0, 0, 0}, {900, 1700, 0}};
  auto at = [&](int i) { return icons[i]->transform().position(); };
  game.h.StepSeconds(0.2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(icons[i]->transform().parent(), root.MainUITrans.get());
    EXPECT_TRUE(Near(at(i), starts[i])) << at(i).x << "," << at(i).y;
  }
  game.h.StepSeconds(1.4);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Near(at(i), starts[i]) || Near(at(i), targets[i])) << at(i).x << "," << at(i).y;
  }
  ASSERT_TRUE(game.h.StepUntil([&] { return landed == 2; }, 2));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(at(i), targets[i])) << at(i).x << "," << at(i).y;
  }
}

TEST(ShippedGameTest, EveryActionOfANewPlayersRunHasItsProvider) {
  ShippedGame game;
  ASSERT_TRUE(game.h.BootToLoadComplete());
  auto& root = game.root();
  root.ChangeGameType(GameType::Main);
  game.h.StepSeconds(2.5);
  game.h.Pause();
  game.h.Resume(600);
  game.h.Step();
  EXPECT_EQ(game.Unprovided(), std::vector<std::string>{});

  // The back key asks through the shipped message dialog; yes quits a second later.
  game.h.PressBack();
  Kestovar::PopupMessage* dialog = nullptr;
  ASSERT_TRUE(game.h.StepUntil(
      [&] {
        dialog = root.UISystem().GetUI<Kestovar::PopupMessage>();
        return dialog && dialog->gameObject().activeInHierarchy();
      },
      3));
  game.h.StepSeconds(1);
  ASSERT_TRUE(game.h.Tap(*dialog->YesBtn));
  game.h.StepSeconds(1.2);
  EXPECT_EQ(game.h.sdk().native().exitCount(), 1);
  EXPECT_EQ(game.Unprovided(), std::vector<std::string>{});
}

TEST(ShippedGameTest, EveryActionOfAReturningPlayersStartHasItsProvider) {
  std::string saved;
  {
    engine::testing::HarnessOptions options;
    options.keepDataFolder = true;
    ShippedGame first(options);
    ASSERT_TRUE(first.h.BootToLoadComplete());
    first.root().UserData().Save(true);
    saved = first.root().UserData().GetSaveFilePath();
  }
  ShippedGame game;
  std::filesystem::copy_file(saved,
                             game.h.dataFolder() + "/" + std::filesystem::path(saved).filename().string());
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
  ASSERT_TRUE(game.h.BootToLoadComplete());
  ASSERT_TRUE(game.h.StepUntil([&] { return game.root().AchievementSystem().isInit; }, 5));
  EXPECT_EQ(game.Unprovided(), std::vector<std::string>{});
}

}  // namespace

// A show called over a running hide resets the "Hide" trigger of the screen's animator and plays its
// show state: every screen the game ships that has an animator has both, and the hide state, so that
// a toast shown again while it fades, or any screen opened again as it closes, comes back silently.
TEST(ShippedGameTest, EveryScreenAnimatorHasTheShowAndHideThatTheScreensPlay) {
  ShippedGame game;
  ASSERT_TRUE(game.h.BootToLoadComplete());
  int animated = 0;
  for (const auto& row : Kestovar::UIPathTable::Rows()) {
    const std::string_view address = row.attribute.Path;
    if (address.starts_with("UI/InGame/") || !game.h.catalog().Has(address)) continue;
    SCOPED_TRACE(row.className);
    engine::Ref<engine::GameObject> built = game.h.catalog().BuildNow(address, nullptr);
    ASSERT_TRUE(built);
    auto* screen = built->GetComponent<Kestovar::UIBase>();
    engine::anim::Animator* animator = screen ? screen->activeAnimator.get() : nullptr;
    if (animator && animator->controller) {
      ++animated;
      const auto& controller = *animator->controller;
      const int hide = controller.FindParameter("Hide");
      EXPECT_GE(hide, 0);
      if (hide >= 0) {
        EXPECT_EQ(controller.parameters()[hide].type,
                  engine::anim::AnimatorController::ParameterType::Trigger);
      }
      EXPECT_GE(animator->FindLayerOfState("Hide"), 0);
      EXPECT_TRUE(animator->HasState(0, screen->uiShowStateName)) << screen->uiShowStateName;
    }
    engine::DestroyImmediate(built.get());
  }
  EXPECT_GT(animated, 0);
}

// The exit dialog saves at its yes and the game quits a second later; what changed in between, with
// its deferred save not yet written, is kept by the quit itself.
TEST(ShippedGameTest, AQuitWritesTheChangesWhoseDeferredSaveWasStillWaiting) {
  std::string saved;
  {
    const std::string first = Kestovar::testing::ReturningPlayersSave();
    engine::testing::HarnessOptions options = Kestovar::testing::ShippedOptions();
    options.keepDataFolder = true;
    GameHarness h(options);
    ASSERT_TRUE(Kestovar::testing::BootFromSave(h, first));
    h.StepSeconds(1);
    UserDataSystem& user = GameRoot::Instance()->UserData();
    saved = user.GetSaveFilePath();
    user.CurMode->Money().Value(engine::BigInteger(4321));
    Kestovar::PlayerContext::RequestSave();
    engine::Application::Quit();
    h.Step();
    ASSERT_TRUE(h.engine().hasQuit());
  }
  GameHarness again(Kestovar::testing::ShippedOptions());
  ASSERT_TRUE(Kestovar::testing::BootFromSave(again, saved));
  EXPECT_EQ(GameRoot::Instance()->UserData().CurMode->Money().Value().ToString(), "4321");
}
