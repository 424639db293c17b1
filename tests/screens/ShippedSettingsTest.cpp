// The settings and the cloud save as the game ships them: a returning player opens the options from
// the top bar, switches the music off for good, and saves to and restores from the cloud, which
// rebuilds the whole game on the restored data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/SoundPlayer.h"
#include "data/player/UserDataSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/KvPlatformLoginProp.h"
#include "progression/AchievementSystem.h"
#include "screens/HUD.h"
#include "screens/Loading.h"
#include "screens/PopupDataSave.h"
#include "screens/PopupOption.h"
#include "sdk/testing/ScriptedCloudStore.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameSystem.h"

namespace {

using Phase = Kestovar::UIBase::ShowPhase;

using Kestovar::testing::ReturningPlayersSave;

// Passing true sets keepDataFolder, so the files of the first game in a restart test can still be
// read after its harness has gone. The default suits a harness whose files nobody reads
// afterwards.
engine::testing::HarnessOptions Shipped(bool keep = false) {
  engine::testing::HarnessOptions options = Kestovar::testing::ShippedOptions();
  options.keepDataFolder = keep;
  return options;
}

// Looks the instance up at each call instead of storing it, so the helpers follow the second game
// of a restart test. It dereferences the pointer unchecked, so call it while a game is running.
GameRoot& Root() {
  return *GameRoot::Instance();
}

using Kestovar::testing::ShownScreen;

// Puts a save into the harness's data folder under its own file name, replacing a file of that
// name. Call it before the boot, which reads the save. The source stays where it is and the caller
// removes it; a failed copy throws and so fails the test.
void Adopt(GameHarness& h, const std::string& saved) {
  std::filesystem::copy_file(saved, h.dataFolder() + "/" + std::filesystem::path(saved).filename().string(),
                             std::filesystem::copy_options::overwrite_existing);
}

// Boots into the village, its overlay gone.
bool BootIntoTheVillage(GameHarness& h) {
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  if (!h.BootToLoadComplete()) return false;
  // Load completion alone is not enough, because the tests tap the HUD right after this returns.
  // The wait also needs the main game type, a shown HUD and an overlay that is inactive in the
  // hierarchy, and gives up with false after 15 seconds.
  return h.StepUntil(
      [] {
        return Root().CurGameType == GameType::Main && ShownScreen<HUD>() &&
               !Root().Loading->gameObject().activeInHierarchy();
      },
      15);
}

// Polls for a shown screen of type T, and the condition itself stores the pointer it finds. On a
// timeout the result is null, so callers check it before use. The extra 0.6 seconds pass in both
// cases.
template <class T>
T* WaitShown(GameHarness& h, double seconds = 3) {
  T* screen = nullptr;
  h.StepUntil([&] { return (screen = ShownScreen<T>()) != nullptr; }, seconds);
  h.StepSeconds(0.6);  // the close controls unlock
  return screen;
}

// Finds a dialog by its text, because the same PopupMessage class serves the restore question and
// both completion messages. Waiting for the class alone could return the question while the
// completion message is still to come.
Kestovar::PopupMessage* WaitDialog(GameHarness& h, const std::string& key) {
  const std::string message = Kestovar::SharedPopups::Text(key);
  Kestovar::PopupMessage* dialog = nullptr;
  h.StepUntil(
      [&] {
        dialog = ShownScreen<Kestovar::PopupMessage>();
        return dialog && dialog->textMessage->text() == message;
      },
      5);
  // The wait may have run out while a dialog with another text was shown. Comparing once more
  // turns that case into null instead of handing back the wrong dialog.
  return dialog && dialog->textMessage->text() == message ? dialog : nullptr;
}

bool Has(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Runs two games in turn. The inner block destroys the first harness before the second is built,
// and nothing but the save file passes between them, so the muted state at the end must come from
// that file.
TEST(ShippedSettingsTest, MusicSwitchedOffFromTheTopBarStaysOffAfterARestart) {
  const std::string saved = ReturningPlayersSave();
  std::string kept;
  {
    GameHarness h(Shipped(true));
    Adopt(h, saved);
    ASSERT_TRUE(BootIntoTheVillage(h));
    HUD* bar = ShownScreen<HUD>();
    ASSERT_TRUE(h.Tap(*bar->optionBtn));
    PopupOption* options = WaitShown<PopupOption>(h);
    ASSERT_NE(options, nullptr);
    // The tap flips the switch, so it has to start as on; from off, the same tap would turn the
    // music on.
    ASSERT_TRUE(options->BgmBtn->isOn());
    ASSERT_TRUE(h.Tap(*options->BgmBtn));
    EXPECT_TRUE(Kestovar::SoundPlayer::Instance()->BGMSource->mute) << "at once";
    h.StepSeconds(0.5);  // the deferred save
    // The path is read while the first game still exists. The string is declared outside the
    // block, so it outlives the game it came from.
    kept = Root().UserData().GetSaveFilePath();
  }
  GameHarness h(Shipped());
  Adopt(h, kept);
  // Deletion comes after the copy above, since this is the folder the first harness was told to
  // keep. The folder that held the returning player's save goes with it.
  std::filesystem::remove_all(std::filesystem::path(kept).parent_path());
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
  ASSERT_TRUE(BootIntoTheVillage(h));
  // The setting is checked in three places: the loaded data, the audio source, and further down
  // the switch of a newly opened options popup.
  EXPECT_FALSE(Root().UserData().Bgm);
  EXPECT_TRUE(Kestovar::SoundPlayer::Instance()->BGMSource->mute);
  HUD* bar = ShownScreen<HUD>();
  ASSERT_TRUE(h.Tap(*bar->optionBtn));
  PopupOption* options = WaitShown<PopupOption>(h);
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->BgmBtn->isOn());
}

// Uploads one state, changes it locally, then restores. Music off, low graphics on and no "later"
// tutorial belong to the copy; the opposite values are set after the upload, so a restore that did
// nothing would fail the checks at the end.
TEST(ShippedSettingsTest, ASignedInPlayerSavesToTheCloudAndARestoreRebuildsTheGameOnTheCopy) {
  const std::string saved = ReturningPlayersSave();
  GameHarness h(Shipped());
  Adopt(h, saved);
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
  ASSERT_TRUE(BootIntoTheVillage(h));
  // This reference is used again after the rebuild, so the test relies on the same UserDataSystem
  // object being refilled, not replaced by a new one.
  UserDataSystem& user = Root().UserData();

  // Options as they go up: music off, low graphics on.
  ASSERT_TRUE(h.Tap(*ShownScreen<HUD>()->optionBtn));
  PopupOption* options = WaitShown<PopupOption>(h);
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(h.Tap(*options->BgmBtn));
  ASSERT_TRUE(h.Tap(*options->SlowGraphicBtn));
  ASSERT_TRUE(user.SlowGraphic);
  ASSERT_TRUE(h.Tap(*options->SaveDtBtn));
  PopupDataSave* popup = WaitShown<PopupDataSave>(h);
  ASSERT_NE(popup, nullptr);

  ASSERT_TRUE(h.Tap(*popup->GoogleLoginBtn));
  // The user panel turning active marks the end of the sign-in. The user id is needed further down
  // to find the uploaded document.
  ASSERT_TRUE(h.StepUntil([&] { return popup->UserInfoRoot->activeSelf(); }, 3));
  ASSERT_TRUE(KvPlatformLoginProp::fUser.has_value());
  ASSERT_TRUE(h.Tap(*popup->SaveBtn));
  Kestovar::PopupMessage* dialog = WaitDialog(h, "str_data_save_complete");
  ASSERT_NE(dialog, nullptr);
  // The completion dialog is dismissed here because the later wait for the restore question
  // accepts any PopupMessage and would otherwise find this one.
  ASSERT_TRUE(h.Tap(*dialog->YesBtn));
  // The upload is stored under "USERDATA/" plus the id of the signed-in user; a count of 1 shows
  // that it arrived under that key.
  const std::string document = "USERDATA/" + KvPlatformLoginProp::fUser->userId;
  ASSERT_EQ(h.sdk().cloud().documents.count(document), 1u);

  // Played on: a later tutorial, music back on, low graphics off.
  user.Tutorial.push_back("later");
  h.StepSeconds(1);
  // The options popup lies under the cloud-save popup: its switches are flipped as a tap would.
  options->BgmBtn->isOn(true);
  options->SlowGraphicBtn->isOn(false);
  // These two checks prove that the local state really differs from the copy: 60 frames and
  // audible now, against 30 and muted after the restore.
  ASSERT_EQ(engine::Application::targetFrameRate(), 60);
  ASSERT_FALSE(Kestovar::SoundPlayer::Instance()->BGMSource->mute);

  ASSERT_TRUE(h.Tap(*popup->LoadBtn));
  // The question carries the copy's date: any dialog shown will do.
  h.StepUntil([&] { return (dialog = ShownScreen<Kestovar::PopupMessage>()) != nullptr; }, 5);
  ASSERT_NE(dialog, nullptr);
  // An active No button tells the question apart from a plain message, as the wait above did not
  // look at the text.
  ASSERT_TRUE(dialog->NoBtn->gameObject().activeSelf()) << "a question";
  // This dialog was not fetched through WaitShown, so the same 0.6 second pause is made here
  // before the tap.
  h.StepSeconds(0.6);
  ASSERT_TRUE(h.Tap(*dialog->YesBtn));
  dialog = WaitDialog(h, "str_data_load_complete");
  ASSERT_NE(dialog, nullptr);
  // The download first lands in a separate restore file, and the live data is replaced later. The
  // file must exist at this point, and after the rebuild it must be gone.
  ASSERT_TRUE(engine::Files::Exists(user.GetBackUpSaveFilePath()));
  ASSERT_TRUE(h.Tap(*dialog->YesBtn));

  // The reload: the overlay with its full art, no mode, no game type, the popup released.
  EXPECT_TRUE(Root().Loading->gameObject().activeSelf());
  EXPECT_TRUE(Root().Loading->FullScreen->activeSelf());
  EXPECT_EQ(Root().CurGameType, GameType::None);
  h.Step(2);
  EXPECT_EQ(Root().UISystem().GetUI<PopupDataSave>(), nullptr) << "released with the mode's screens";
  // Two steps and 0.8 seconds still fall short of the one-second wait, so the game type has to be
  // None here. A longer step would reach the rebuild and break the check.
  h.StepSeconds(0.8);
  EXPECT_EQ(Root().CurGameType, GameType::None) << "the rebuild waits a second after the scene unload";

  ASSERT_TRUE(h.StepUntil([] { return Root().CurGameType == GameType::Main; }, 5));
  ASSERT_TRUE(h.StepUntil(
      [] { return ShownScreen<HUD>() && !Root().Loading->gameObject().activeInHierarchy(); }, 10));
  // "later" was added after the upload, so its absence shows that the copy was loaded. Requiring
  // "review" as well keeps an emptied tutorial list from passing.
  EXPECT_FALSE(Has(user.Tutorial, "later")) << "the restored data";
  EXPECT_TRUE(Has(user.Tutorial, "review"));
  EXPECT_FALSE(engine::Files::Exists(user.GetBackUpSaveFilePath())) << "the restore file is used up";
  // The sound and the frame rate follow the restored options.
  EXPECT_FALSE(user.Bgm);
  EXPECT_TRUE(Kestovar::SoundPlayer::Instance()->BGMSource->mute);
  EXPECT_TRUE(user.SlowGraphic);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  // This is polled, not read once, because the achievement system may finish its setup after the
  // HUD is already showing.
  EXPECT_TRUE(h.StepUntil([] { return Root().AchievementSystem().isInit; }, 5));

  // A new options popup shows the restored options.
  ASSERT_TRUE(h.Tap(*ShownScreen<HUD>()->optionBtn));
  // The popup is fetched again because the reload releases the screens of the old mode, and the
  // earlier pointer must not be used after that.
  options = WaitShown<PopupOption>(h);
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->BgmBtn->isOn());
  EXPECT_TRUE(options->SlowGraphicBtn->isOn());
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

// Here the restore is downloaded but not confirmed. The first game must go on unchanged with the
// restore file on disk, and the second must load the cloud copy and use the file up.
TEST(ShippedSettingsTest, ARestoreFileLeftByClosingTheCompletionDialogIsTakenAtTheNextStart) {
  const std::string saved = ReturningPlayersSave();
  std::string folder;
  {
    GameHarness h(Shipped(true));
    Adopt(h, saved);
    ASSERT_TRUE(BootIntoTheVillage(h));
    UserDataSystem& user = Root().UserData();
    // Sets the signed-in user directly, so this test can save without going through the login
    // button.
    KvPlatformLoginProp::fUser = sdk::AuthUser{"uid-returning", "Player"};
    ASSERT_TRUE(h.Tap(*ShownScreen<HUD>()->optionBtn));
    PopupOption* options = WaitShown<PopupOption>(h);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(h.Tap(*options->SaveDtBtn));
    PopupDataSave* popup = WaitShown<PopupDataSave>(h);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h.Tap(*popup->SaveBtn));
    Kestovar::PopupMessage* dialog = WaitDialog(h, "str_data_save_complete");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(h.Tap(*dialog->YesBtn));
    // Added after the upload, this marker tells the local data from the cloud copy in both games:
    // present in the first, absent in the second.
    user.Tutorial.push_back("later");

    ASSERT_TRUE(h.Tap(*popup->LoadBtn));
    h.StepUntil([&] { return (dialog = ShownScreen<Kestovar::PopupMessage>()) != nullptr; }, 5);
    ASSERT_NE(dialog, nullptr);
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Tap(*dialog->YesBtn));
    ASSERT_NE(WaitDialog(h, "str_data_load_complete"), nullptr);
    // Closed by the back key, not by its button: nothing reloads, the file waits.
    Root().UISystem().ClosePopupBackBtn();
    h.StepSeconds(2);
    EXPECT_EQ(Root().CurGameType, GameType::Main);
    // The marker still being there shows that closing the dialog left the live data alone, which
    // the game type by itself would not prove.
    EXPECT_TRUE(Has(user.Tutorial, "later"));
    ASSERT_TRUE(engine::Files::Exists(user.GetBackUpSaveFilePath()));
    // The folder is noted instead of a single file, because both the save and the waiting restore
    // file have to reach the next game.
    folder = std::filesystem::path(user.GetSaveFilePath()).parent_path().string();
  }
  GameHarness h(Shipped());
  // Copies the regular files at the top level of the folder and skips subfolders. This has to
  // happen before the boot, which decides then whether a restore file is waiting, and before the
  // folder is deleted below.
  for (const auto& file : std::filesystem::directory_iterator(folder))
    if (file.is_regular_file())
      std::filesystem::copy_file(file.path(), h.dataFolder() + "/" + file.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path());
  ASSERT_TRUE(BootIntoTheVillage(h));
  EXPECT_FALSE(Has(Root().UserData().Tutorial, "later")) << "the copy from the cloud";
  // The file must be gone once it is taken; otherwise a further start would load the old copy over
  // newer progress.
  EXPECT_FALSE(engine::Files::Exists(Root().UserData().GetBackUpSaveFilePath()));
}

}  // namespace
