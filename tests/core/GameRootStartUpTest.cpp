/*
 * Follows the start-up of the root from its constructor to LoadComplete, for new and returning
 * players and for loads that fail. The root reports each step to a listener and each dialog to a
 * message hook, and the tests compare these records instead of looking at screens. Loads can be
 * held, released or made to fail, and remote values, locale and save files are put in place before
 * the boot that reads them. Later tests write damaged tables and saves to temporary folders and
 * check that a player's progress survives and that reading ahead on a worker changes no result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameStart.h"
#include "core/SnapshotCamera.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "platform/PluginSystem.h"
#include "progression/AchievementSystem.h"
#include "screens/PageIntroFirst.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "sdk/testing/ScriptedRemoteConfig.h"
#include "tests/core/GameRootFixture.h"
#include "ui/UISystem.h"

namespace {

TEST(GameRootStartUpTest, TheConstructorMakesTheSystemsInOrderAndReadsNoTable) {
  engine::testing::Harness h;
  std::vector<std::string> made;
  // Set before the root is made, because the constructor already reports its steps.
  GameRoot::StepListener() = [&made](const std::string& step) { made.push_back(step); };
  GameRoot root{Kestovar::app::ShippedEntries()};
  const std::vector<std::string> expected = {
      "new UISystem",        "new UserDataSystem",     "new InGameSystem",     "new MiniGameSystem",
      "new EffectSystem",    "new TimeSystem",         "new TimerSystem",      "new BuffSystem",
      "new QuestSystem",     "new FlyADSystem",        "new ShopSystem",       "new BoostSystem",
      "new NavigatorSystem", "new GameNotificationSystem", "new PluginSystem", "new TutorialSystem",
      "new FeverSystem",     "new QuestGuideSystem",   "new AchievementSystem", "new DailyContentsSystem",
      "new SceneSystem"};
  EXPECT_EQ(made, expected);
  EXPECT_EQ(root.CurGameType, GameType::None);
  // Pins the number behind None, so adding or moving an enum value shows up here.
  EXPECT_EQ(static_cast<int>(root.CurGameType), 99);
  EXPECT_FALSE(Kestovar::Tables::IsCreate());
  EXPECT_EQ(GameRoot::Instance(), &root);
  // No load was even asked for, so a root can be made where no assets are registered.
  EXPECT_TRUE(h.loader().Pending().empty());
}

TEST(GameRootStartUpTest, AFirstRunTakesTheNewPlayerPathInOrder) {
  BootedGame game;
  // Set before the boot, since SetNativeLanguage is one of its steps.
  game.h.sdk().native().language = "ja";
  ASSERT_TRUE(game.Boot());
  const std::vector<std::string> order = {
      "keep awake, multi-touch", "PluginSystem.Init", "Snapshot Camera", "GetGoogleTime", "UI roots",
      "Animations", "Materials", "SoundPlayer", "Config", "Tables", "FetchRemote", "InitPlatformLogin",
      "UserDataSystem.Load", "CheatWindow destroyed", "new-player path", "InGameSystem.NextGameStage",
      "SetNativeLanguage", "PluginSystem.InitMax", "FlyADSystem.Init", "BoostSystem.Init",
      "ShopSystem.CreateData", "ShopSystem.Init", "QuestSystem.Init", "FeverSystem.Create",
      "AchievementSystem.Init", "DailyContentsSystem.Init", "SoundPlayer.Init, BgmSwitch, soundon",
      "SlowGraphic", "launch", "LoadComplete"};
  std::vector<std::string> seen;
  // Drops the constructor's steps, which begin with "new " and a space. "new-player path" has a
  // hyphen in that place and stays in the list.
  for (const auto& step : *game.steps)
    if (step.rfind("new ", 0) != 0) seen.push_back(step);
  // A fatal check, because the next line takes that many elements from the list.
  ASSERT_GE(seen.size(), order.size());
  // Only the beginning is compared; further steps may follow LoadComplete.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + order.size()), order);

  auto& root = game.root();
  EXPECT_EQ(root.UserData().Language, Kestovar::Config::Language::ja);
  ASSERT_NE(root.UserData().CurMode, nullptr);
  EXPECT_FALSE(root.UserData().CurMode->StageData()->BarracksState.empty());
  auto* camera = game.h.Find("//Snapshot Camera");
  ASSERT_NE(camera, nullptr);
  // Being a child of the root ties the camera's lifetime to it.
  EXPECT_EQ(camera->transform().parent(), &root.transform());
  ASSERT_TRUE(root.SnapshotCam);
  EXPECT_EQ(&root.SnapshotCam->gameObject(), camera);
  EXPECT_EQ(game.h.Find("//CheatWindow"), nullptr);
  EXPECT_FALSE(root.IsShowEditorBtn);
  EXPECT_EQ(game.h.CountLogs(engine::LogType::Error), 0);

  // The intro opens uncached and the game type waits for it.
  game.h.Step(5);
  auto* intro = root.UISystem().GetUI<PageIntroFirst>();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->emblem);
  ASSERT_NE(intro->emblem->sprite(), nullptr) << "the emblem picture above the title";
  EXPECT_FALSE(intro->emblem->sprite()->glyph.empty());
  // Loading is complete by now, but the type stays None until the player has left the intro.
  EXPECT_EQ(root.CurGameType, GameType::None);
  EXPECT_FALSE(game.Stepped("game type Tutorial"));

  // Closing it fades the screen and, once the fade has shown, enters the tutorial.
  intro->Hide();
  EXPECT_TRUE(game.h.StepUntil([&] { return root.CurGameType == GameType::Tutorial; }, 5));
  game.h.StepSeconds(1);
  EXPECT_FALSE(game.h.IsShown("//PageIntroFirst"));
}

TEST(GameRootStartUpTest, TheLanguageOfANewPlayerComesFromTheDeviceLocale) {
  struct Case {
    const char* locale;
    Kestovar::Config::Language language;
  } cases[] = {{"fr", Kestovar::Config::Language::en},
               {"ja", Kestovar::Config::Language::ja},
               {"ko", Kestovar::Config::Language::ko},
               {"ja-JP", Kestovar::Config::Language::en}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    GameHarness h;
    h.sdk().native().language = c.locale;
    // A root made directly is enough here, as the language is set without a boot.
    GameRoot root{Kestovar::app::ShippedEntries()};
    root.SetNativeLanguage();
    EXPECT_EQ(root.UserData().Language, c.language);
  }
}

TEST(GameRootStartUpTest, EachRegistryLoadStartsOnlyAfterThePreviousOneFinished) {
  BootedGame game;
  // Holding the second registry stops the chain in the middle: the one before it has finished and
  // those after it must not have been requested.
  game.h.loader().Hold("Materials");
  EXPECT_FALSE(game.Boot(2));
  const auto pending = game.h.loader().Pending();
  EXPECT_NE(std::find(pending.begin(), pending.end(), "Materials"), pending.end());
  // A later name among the pending loads would mean that the registries load side by side.
  for (const char* later : {"SoundPlayer", "Config", "Tables"})
    EXPECT_EQ(std::find(pending.begin(), pending.end(), later), pending.end()) << later;
  EXPECT_TRUE(game.Stepped("Animations"));
  EXPECT_FALSE(game.Stepped("Materials"));
  game.h.loader().Release("Materials");
  EXPECT_TRUE(game.h.StepUntil([] { return GameRoot::LoadComplete; }, 5));
  EXPECT_LT(game.IndexOf("Materials"), game.IndexOf("SoundPlayer"));
}

TEST(GameRootStartUpTest, AFailedTableLoadAsksToRetryInsteadOfHanging) {
  BootedGame game;
  // Without a count the failure does not outlast the first attempt, so the retry below goes
  // through.
  game.h.loader().Fail("Tables");
  EXPECT_FALSE(game.Boot(2));
  ASSERT_EQ(game.messages->size(), 1u);
  const auto& ask = game.messages->front();
  EXPECT_TRUE(ask.twoButtons);
  // The step record names the registry that failed.
  EXPECT_TRUE(game.Stepped("load failed: Tables"));
  EXPECT_GT(game.h.CountLogs(engine::LogType::Warning), 0);

  // Retry loads the tables again and the start-up goes on.
  ask.onYes();
  EXPECT_TRUE(game.h.StepUntil([] { return GameRoot::LoadComplete; }, 5));
  EXPECT_EQ(game.h.sdk().native().exitCount(), 0);
}

TEST(GameRootStartUpTest, QuitOnAFailedLoadEndsTheRun) {
  BootedGame game;
  // The count makes the failure last beyond a first attempt, unlike in the retry test.
  game.h.loader().Fail("Config", 100);
  EXPECT_FALSE(game.Boot(2));
  ASSERT_EQ(game.messages->size(), 1u);
  game.messages->front().onNo();
  game.h.Step(3);
  // Declining ends the run through the native exit; the start-up does not go on with the
  // registries after Config.
  EXPECT_EQ(game.h.sdk().native().exitCount(), 1);
  EXPECT_FALSE(GameRoot::LoadComplete);
  EXPECT_FALSE(game.Stepped("Tables"));
}

TEST(GameRootStartUpTest, TheLastVersionPieceDecidesTheForcedUpdate) {
  // Only the text after the last dot counts, or the whole text without a dot, and an update is
  // forced when that number is smaller than the required one: 7 < 8 does, 7 < 7 does not, and "2"
  // against 3 does. A negative piece is a number too: -1 < 0. "beta", an empty piece and
  // 99999999999, which is too large for an int, force nothing.
  struct Case {
    const char* version;
    int required;
    bool update;
  } cases[] = {{"1.0.7", 8, true}, {"1.0.7", 7, false}, {"1.0.7", 6, false}, {"1.0.beta", 8, false},
               {"2", 3, true},     {"1.0.", 8, false},  {"1.0.-1", 0, true}, {"1.0.99999999999", 8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " / " + std::to_string(c.required));
    EXPECT_EQ(GameRoot::ForceUpdateByAppVersion(c.version, c.required), c.update);
  }
}

TEST(GameRootStartUpTest, AForcedUpdateBlocksTheGameForTheRestOfTheRun) {
  engine::testing::HarnessOptions options;
  options.version = "1.0.7";
  BootedGame game(options);
  // Must come before the boot, whose FetchRemote step reads the values.
  game.h.sdk().remoteConfig().SetRemoteValues({{"force_update_version", "8"}});
  EXPECT_FALSE(game.Boot(3));
  ASSERT_EQ(game.messages->size(), 1u);
  const auto& dialog = game.messages->front();
  EXPECT_EQ(dialog.customOrder, 30001);
  // With a single button and no closing by a click elsewhere, the dialog leaves the player no way
  // past it.
  EXPECT_FALSE(dialog.twoButtons);
  EXPECT_EQ(dialog.yesKey, "str_button_update");
  EXPECT_EQ(dialog.noKey, "");
  EXPECT_FALSE(dialog.clickHide);
  EXPECT_FALSE(dialog.title.empty());
  EXPECT_EQ(dialog.title.find("empty!!"), std::string::npos);
  // The save is not read before the version check has passed.
  EXPECT_FALSE(game.Stepped("UserDataSystem.Load"));
  EXPECT_FALSE(GameRoot::LoadComplete);

  // The frame work and the pause handling stay idle: nothing is saved.
  game.h.Pause();
  game.h.Step(5);
  game.h.PressBack();
  game.h.Step(2);
  // No player data was loaded, so a save written by the pause would put an empty state over the
  // player's progress.
  EXPECT_FALSE(std::filesystem::exists(game.root().UserData().GetSaveFilePath()));
  // The back key has not added an exit question on top of the update dialog.
  EXPECT_EQ(game.messages->size(), 1u);
  dialog.onYes();
  EXPECT_FALSE(engine::Application::openedUrls().empty());
}

TEST(GameRootStartUpTest, AnOlderRequiredVersionLetsTheGameLoad) {
  engine::testing::HarnessOptions options;
  options.version = "1.0.7";
  BootedGame game(options);
  // 7 is equal to the last piece of 1.0.7, and only a smaller piece blocks the game.
  game.h.sdk().remoteConfig().SetRemoteValues({{"force_update_version", "7"}});
  EXPECT_TRUE(game.Boot());
  EXPECT_TRUE(game.messages->empty());
}

TEST(GameRootStartUpTest, ASavedGameTakesTheReturningPlayerPath) {
  std::string saved;
  {
    engine::testing::HarnessOptions options;
    // Keeps the folder on disk after the first game ends, so its save can be copied. The test then
    // has to delete the folder itself.
    options.keepDataFolder = true;
    BootedGame first(options);
    ASSERT_TRUE(first.Boot());
    first.root().UserData().Save(true);
    saved = first.root().UserData().GetSaveFilePath();
    ASSERT_TRUE(std::filesystem::exists(saved));
  }
  BootedGame game;
  // The second game has a data folder of its own, and the save must lie there before the boot
  // looks for it.
  std::filesystem::copy_file(saved,
                             game.h.dataFolder() + "/" + std::filesystem::path(saved).filename().string());
  ASSERT_TRUE(game.Boot());
  EXPECT_TRUE(game.Stepped("returning-player path"));
  EXPECT_FALSE(game.Stepped("new-player path"));
  const std::vector<std::string> order = {
      "BuffSystem.Create", "QuestSystem.Create",       "PluginSystem.InitMax",
      "FlyADSystem.Init",  "BoostSystem.Init",         "ShopSystem.Init",
      "QuestSystem.Init",  "FeverSystem.Create",       "GameNotificationSystem.Create",
      "game type Main",    "DailyContentsSystem.Init", "LoadComplete"};
  // Neighbours are compared in pairs, so steps not listed may come between them. From the second
  // entry on, a step that did not happen has index -1 and fails against the one before it.
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(game.IndexOf(order[i - 1]), game.IndexOf(order[i])) << order[i];
  // The achievements wait for the village scene.
  EXPECT_EQ(game.root().CurGameType, GameType::Main);
  // Checked straight after the boot, before further frames let the village scene finish the job.
  EXPECT_FALSE(game.root().AchievementSystem().isInit);
  EXPECT_TRUE(game.h.StepUntil([&] { return game.root().AchievementSystem().isInit; }, 5));
  EXPECT_GT(game.IndexOf("AchievementSystem.Init"), game.IndexOf("LoadComplete"));
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
}


// Reads the raw bytes without newline conversion, so two files can be compared exactly. A file
// that cannot be opened gives an empty string.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the file
// is complete before anyone reads it.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(GameRootStartUpTest, AnEmptyBarracksTableNeverTurnsAReturningPlayerIntoANewOne) {
  // A returning player's save, made with the shipped tables.
  std::string saved;
  {
    engine::testing::HarnessOptions options;
    options.keepDataFolder = true;
    BootedGame first(options);
    ASSERT_TRUE(first.Boot());
    // A balance that is easy to recognise; finding it again at the end shows that this very save
    // was loaded.
    first.root().UserData().Cash.Value(4321);
    first.root().UserData().Save(true);
    saved = first.root().UserData().GetSaveFilePath();
  }
  const std::string saveBytes = FileText(saved);
  ASSERT_FALSE(saveBytes.empty());
  const std::filesystem::path shipped = std::string(YUVANTRA_SOURCE_ASSETS) + "/tables";
  const std::string goodTable = FileText(shipped / "BarracksBasic.json");

  struct Case {
    const char* name;
    bool remove;
    std::string text;
  };
  // Three ways to end up without barracks rows: JSON cut in the middle, no file at all, and a
  // well-formed table with an empty row list. The text is not used when the file is removed.
  const std::vector<Case> cases = {
      {"truncated", false, goodTable.substr(0, goodTable.size() / 2)},
      {"missing", true, ""},
      {"no rows", false, R"({"table": "BarracksBasic", "key": ["idx"], "rows": []})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder tables;
    // The tables are damaged in a copy, so the shipped files stay as they are.
    std::filesystem::copy(shipped, tables.path());
    const auto barracks = std::filesystem::path(tables.path()) / "BarracksBasic.json";
    if (c.remove)
      std::filesystem::remove(barracks);
    else
      WriteText(barracks, c.text);
    const std::string folder = tables.path();
    BootedGame game({}, [folder](engine::AssetCatalog& catalog) {
      // Registered after the shipped assets and under the same name, so this loader is the one
      // used. It reads the folder on every call, which lets the retry see a repaired file.
      catalog.RegisterAsset<Kestovar::Tables>("Tables", [folder] {
        return Kestovar::TableLoader::LoadFolder(folder);
      });
    });
    const auto save = std::filesystem::path(game.h.dataFolder()) / std::filesystem::path(saved).filename();
    // In place before the boot, so a wrong turn into the new-player path would have a real save to
    // destroy.
    WriteText(save, saveBytes);

    EXPECT_FALSE(game.Boot(2));
    ASSERT_EQ(game.messages->size(), 1u);
    EXPECT_TRUE(game.messages->front().twoButtons);
    // The message tells which table is at fault.
    EXPECT_NE(game.messages->front().message.find("BarracksBasic"), std::string::npos);
    EXPECT_FALSE(game.Stepped("UserDataSystem.Load"));
    EXPECT_FALSE(game.Stepped("new-player path"));
    // The failed start has not touched a byte of the save.
    EXPECT_EQ(FileText(save), saveBytes);

    // The good table is back: retry reads the tables again and the player returns with everything.
    WriteText(barracks, goodTable);
    // The good file has to be back before this call, because the retry reads the folder again.
    game.messages->front().onYes();
    ASSERT_TRUE(game.h.StepUntil([] { return GameRoot::LoadComplete; }, 5));
    EXPECT_TRUE(game.Stepped("returning-player path"));
    EXPECT_FALSE(game.Stepped("new-player path"));
    EXPECT_EQ(game.root().UserData().Cash.Value(), 4321);
    EXPECT_FALSE(Kestovar::PlayerContext::Stage()->BarracksState.empty());
  }
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
}

// What a boot showed: its steps, the messages of the root and everything logged.
struct BootRecord {
  bool loaded = false;
  std::vector<std::string> steps;
  std::vector<std::string> messages;
  // Holds warnings and errors; plain messages are left out.
  std::vector<std::string> logs;
};

// Boots once and copies out everything to compare, because the game and its records end with this
// function. An empty folder name keeps the shipped tables. A failed boot is not a test failure
// here: the result is stored for the caller to judge.
BootRecord BootAndRecord(bool preload, const std::string& tablesFolder = {}) {
  BootedGame game({}, [preload, tablesFolder](engine::AssetCatalog& catalog) {
    if (!tablesFolder.empty())
      catalog.RegisterAsset<Kestovar::Tables>(
          "Tables", [tablesFolder] { return Kestovar::TableLoader::LoadFolder(tablesFolder); });
    // As the executable does, once everything is registered.
    if (preload) GameStart::PreloadStartUpAssets(catalog);
  });
  BootRecord record;
  record.loaded = game.Boot(2);
  record.steps = *game.steps;
  for (const auto& m : *game.messages) record.messages.push_back(m.title + ": " + m.message);
  for (const auto& log : game.h.logs())
    if (log.type != engine::LogType::Log) record.logs.push_back(log.message);
  return record;
}

TEST(GameRootStartUpTest, RegistriesReadAheadOnAWorkerChangeNothingTheStartUpShows) {
  const BootRecord plain = BootAndRecord(false);
  const BootRecord preloaded = BootAndRecord(true);
  // Fatal, since two boots that both failed would have equal records and prove nothing.
  ASSERT_TRUE(plain.loaded);
  EXPECT_TRUE(preloaded.loaded);
  // The vectors are compared element by element, so the order has to match as well as the content.
  EXPECT_EQ(preloaded.steps, plain.steps);
  EXPECT_EQ(preloaded.logs, plain.logs);
}

TEST(GameRootStartUpTest, ABrokenTableReadAheadOnAWorkerTakesTheSameErrorPath) {
  engine::testing::TempFolder tables;
  const std::filesystem::path shipped = std::string(YUVANTRA_SOURCE_ASSETS) + "/tables";
  std::filesystem::copy(shipped, tables.path());
  const std::string good = FileText(shipped / "BarracksBasic.json");
  // Half of the file is left, which breaks off inside the JSON. Both boots read this same folder.
  WriteText(std::filesystem::path(tables.path()) / "BarracksBasic.json", good.substr(0, good.size() / 2));

  const BootRecord plain = BootAndRecord(false, tables.path());
  const BootRecord preloaded = BootAndRecord(true, tables.path());
  EXPECT_FALSE(plain.loaded);
  EXPECT_FALSE(preloaded.loaded);
  ASSERT_EQ(plain.messages.size(), 1u);
  EXPECT_NE(plain.messages.front().find("BarracksBasic"), std::string::npos);
  // An error met on the worker reaches the player in the same words as one met during the
  // start-up.
  EXPECT_EQ(preloaded.messages, plain.messages);
  EXPECT_EQ(preloaded.steps, plain.steps);
  // Without this, two empty logs would pass the comparison below.
  ASSERT_FALSE(plain.logs.empty());
  EXPECT_EQ(preloaded.logs, plain.logs);
}

TEST(GameRootStartUpTest, AnUnreadableSaveIsToldOnceAndAGoodOneNever) {
  engine::testing::HarnessOptions options;
  options.keepDataFolder = true;
  const std::string saveName = "Master.dat";
  std::filesystem::path saved;
  {
    BootedGame game(options);
    const std::filesystem::path folder = game.h.dataFolder();
    // Planted before the boot, so the start-up meets it as the player's save.
    WriteText(folder / saveName, "not a save");
    ASSERT_TRUE(game.Boot());
    // Confirms that the game uses this file name; otherwise the planted file would never have been
    // read.
    ASSERT_EQ(std::filesystem::path(game.root().UserData().GetSaveFilePath()).filename(), saveName);
    ASSERT_EQ(game.messages->size(), 1u);
    const auto& told = game.messages->front();
    // One button: the player is told and has nothing to decide.
    EXPECT_FALSE(told.twoButtons);
    EXPECT_NE(told.message.find(saveName + ".damaged"), std::string::npos) << told.message;
    // The unreadable bytes are kept under a second name, so the new player's save does not destroy
    // them.
    EXPECT_EQ(FileText(folder / (saveName + ".damaged")), "not a save");
    EXPECT_TRUE(game.Stepped("new-player path"));
    // Writes a readable save under the original name for the second start.
    game.root().UserData().Save(true);
    saved = folder / saveName;
  }
  // The next start reads the new player's save: nothing to tell.
  BootedGame game;
  // Only the good save is copied, not the damaged one beside it.
  std::filesystem::copy_file(saved, std::filesystem::path(game.h.dataFolder()) / saveName);
  ASSERT_TRUE(game.Boot());
  EXPECT_TRUE(game.messages->empty());
  EXPECT_FALSE(game.Stepped("save unreadable told"));
  // The first game's folder was kept on disk and is removed by hand.
  std::filesystem::remove_all(saved.parent_path());
}

}  // namespace
