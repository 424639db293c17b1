#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Quest.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Text.h"
#include "progression/QuestSystem.h"
#include "tests/support/GameHarness.h"
#include "ui/UISystem.h"
#include "ui/popups/HudQuestNotiComponent.h"
#include "ui/popups/PopupToastQuestMessage.h"

// The quests of the game exactly as it ships: the app's entries and content, no hook or double
// installed by the test.

namespace {

engine::testing::HarnessOptions Shipped(engine::testing::HarnessOptions options = {}) {
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  return options;
}

GameRoot& Root() {
  return *GameRoot::Instance();
}

// A first start leaves a save; the player has then played past the tutorials and recruited the
// units of the first quest without claiming it.
std::string CompleteFirstQuestSave() {
  engine::testing::HarnessOptions options = Shipped();
  options.keepDataFolder = true;
  GameHarness first(options);
  first.loadComplete = [] { return GameRoot::LoadComplete; };
  EXPECT_TRUE(first.BootToLoadComplete());
  UserDataSystem& user = Root().UserData();
  for (const char* key : {"1", "2", "3", "4", "5", "9", "11", "review"}) user.Tutorial.push_back(key);
  QuestData& quest = *user.CurMode->QuestData();
  quest.GetProperty(1)->Value(engine::BigInteger(1000));
  user.CurMode->dailyResetTime(engine::DateTime(0));
  user.Save(true);
  return user.GetSaveFilePath();
}

TEST(ShippedQuestTest, AReturningPlayerIsToldOfTheUnclaimedQuestAndFindsTheDaysQuestsDrawn) {
  const std::string saved = CompleteFirstQuestSave();
  GameHarness h(Shipped());
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  std::filesystem::copy_file(saved, h.dataFolder() + "/" + std::filesystem::path(saved).filename().string());
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
  ASSERT_TRUE(h.BootToLoadComplete());

  Kestovar::PopupToastQuestMessage* toast = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        toast = Root().UISystem().GetUI<Kestovar::PopupToastQuestMessage>();
        return toast && toast->gameObject().activeInHierarchy();
      },
      5));
  ASSERT_TRUE(toast->noti);
  EXPECT_EQ(toast->noti->questTitle->text().find("empty!!"), std::string::npos) << "the title has its text";

  // The day's reset runs once the village has opened (or at the first one-second tick).
  IUserDataMode& mode = *Root().UserData().CurMode;
  EXPECT_TRUE(h.StepUntil([&] { return mode.QuestData()->DailyQuestValue.size() == 13u; }, 3));
  EXPECT_GT(mode.dailyResetTime(), TimeSystem::GetCurTime());

  QuestSystem& quests = Root().QuestSystem();
  ASSERT_NE(quests.curQuestTd, nullptr);
  EXPECT_EQ(quests.curQuestTd->quest_order(), 1);
  const int gems = Root().UserData().Cash.Value();
  EXPECT_TRUE(quests.ClaimQuest(1));
  EXPECT_GT(Root().UserData().Cash.Value(), gems);
  EXPECT_EQ(mode.QuestData()->CurQuestOrder, 2);
  EXPECT_TRUE(h.StepUntil([&] { return !quests.showNoti; }, 5));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
