// The cloud-save popup on the main screens' test bed, over the scripted sign-in and document store.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/UserDataSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/system/DateTime.h"
#include "engine/system/Encoding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/KvFirebaseDataProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "screens/Loading.h"
#include "screens/PopupDataSave.h"
#include "sdk/testing/ScriptedAccounts.h"
#include "sdk/testing/ScriptedAuth.h"
#include "sdk/testing/ScriptedCloudStore.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"

namespace {

using Kestovar::PopupMessage;
using Phase = Kestovar::UIBase::ShowPhase;

const sdk::AuthUser Player{"uid-player-7", "Player"};
// Has to match Player.userId, as the popup looks for the copy under USERDATA/ followed by the id
// of the signed-in user.
const std::string PlayerDocument = "USERDATA/uid-player-7";

// Sets up scripted services, readable texts and a local save, and offers helpers to open the
// popup, read and answer its dialogs and plant a cloud copy. Tests start signed out; those that
// need a user set KvPlatformLoginProp::fUser directly or tap the sign-in button.
class PopupDataSaveTest : public screenstest::ScreensTestBed {
 protected:
  // The options go on to the test bed so that a derived fixture can choose another platform before
  // the harness is built.
  explicit PopupDataSaveTest(engine::testing::HarnessOptions options = {}) : ScreensTestBed(options) {
    sdk::Settings settings;
    // The support mail test expects this address and the game name below in the link.
    settings.supportMail = "help@yuvantra.example";
    settings.gameName = "Yuvantra";
    sdk.Install(settings);
    // Each key is its own text, so a test can recognise a dialog by comparing its message with the
    // key.
    for (const char* key :
         {"str_data_title", "str_data_save_complete", "str_data_no_data", "str_data_load_complete",
          "str_data_save_fail", "str_data_load_fail", "str_data_broken", "str_confirm", "str_button_cancel"})
      Text(key, key);
    // The two questions keep a date placeholder, which lets tests check the time of the copy: 1
    // February 2024, 10:30 becomes "2024-02-01 10:30".
    Text("str_data_save_confirm", "Replace the copy of {0:yyyy-MM-dd HH:mm}?");
    Text("str_data_load_confirm", "Load the copy of {0:yyyy-MM-dd HH:mm}?");
    // Puts a save file on disk, which StoreCopy reads to build a valid copy and the damaged-copy
    // test compares against.
    user().Save(true);
  }
  // The user is static and would outlive the fixture, leaving the next test signed in.
  ~PopupDataSaveTest() override { KvPlatformLoginProp::fUser.reset(); }

  // Returns the popup once it has reached the Shown phase and a further 0.6 seconds have passed,
  // so that callers can tap its buttons straight away. When it is already open, the same steps
  // apply.
  PopupDataSave& Open() {
    ui().OpenUI<PopupDataSave>();
    PopupDataSave* popup = nullptr;
    EXPECT_TRUE(h.StepUntil([&] { return (popup = Shown<PopupDataSave>()) != nullptr; }, 3));
    h.StepSeconds(0.6);
    return *popup;
  }
  // Gives null unless the screen exists and has finished opening. A screen that is still opening
  // or already closing therefore counts as absent, which Answer uses to see a dialog leave.
  template <class T>
  T* Shown() {
    T* screen = ui().GetUI<T>();
    return screen && screen->showPhase() == Phase::Shown ? screen : nullptr;
  }
  // The dialog on screen, by its message; none while none shows.
  std::string DialogText() {
    PopupMessage* dialog = Shown<PopupMessage>();
    return dialog ? dialog->textMessage->text() : "";
  }
  // Compares the whole message, so another dialog on screen does not end the wait. The result is
  // false on timeout, and callers wrap it in ASSERT_TRUE.
  bool WaitDialog(const std::string& message, double seconds = 3) {
    return h.StepUntil([&] { return DialogText() == message; }, seconds);
  }
  // Taps one button and steps until the dialog has gone. That takes an unknown part of the
  // following delay, so tests that measure the half second after yes tap YesBtn themselves. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void Answer(bool yes) {
    PopupMessage* dialog = Shown<PopupMessage>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(h.Tap(yes ? *dialog->YesBtn : *dialog->NoBtn));
    ASSERT_TRUE(h.StepUntil([&] { return !Shown<PopupMessage>(); }, 2));
  }
  // Both the overlay's flag and its object have to be on, so either one being cleared reads as no
  // spinner.
  bool SpinnerUp() { return overlay().isShow && overlay().gameObject().activeSelf(); }
  static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

  // A cloud copy of the local save, saved at `when`.
  void StoreCopy(engine::DateTime when, std::string binary = {}) {
    // An empty argument means the current local save, encoded, which makes a copy that can be
    // restored. Damaged copies are passed in explicitly.
    if (binary.empty()) binary = engine::Base64Encode(*engine::Files::ReadAllBytes(user().GetSaveFilePath()));
    sdk::Document document;
    document["binary"] = binary;
    document["saveDate"] = when.Ticks();
    document["userid"] = Player.userId;
    // Written straight into the store and not through SetDocument, so planting a copy leaves the
    // call counts at zero. An earlier copy is replaced.
    cloud().documents[PlayerDocument] = document;
  }
  sdk::testing::ScriptedCloudStore& cloud() { return sdk.cloud(); }
  // An accepted download lands in this separate file, not over the local save, so its presence
  // tells whether a restore went through.
  bool RestoreFileExists() { return engine::Files::Exists(user().GetBackUpSaveFilePath()); }

  sdk::testing::ScriptedSdk sdk;
};

// ---- Sign in and out

struct SignInCase {
  // Becomes the last part of the generated test name, where gtest allows only letters, digits and
  // underscores.
  const char* name;
  sdk::AccountResult account;
  bool signedIn;
};

class SignInTest : public PopupDataSaveTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTest, ThePressedButtonWaitsForTheResultAndOnlyAUserSignsIn) {
  const SignInCase& c = GetParam();
  // The result is queued before the tap, and the latency below holds it back long enough to catch
  // the button while it is disabled.
  sdk.accounts().androidSignIn.Push(c.account);
  sdk.accounts().SetLatency(5);
  PopupDataSave& popup = Open();
  ASSERT_TRUE(On(popup.LoginRoot));
  ASSERT_TRUE(h.Tap(*popup.GoogleLoginBtn));
  EXPECT_FALSE(popup.GoogleLoginBtn->interactable()) << "until the result";
  ASSERT_TRUE(h.StepUntil([&] { return popup.GoogleLoginBtn->interactable(); }, 2));
  // The button is released first; a few more steps let the panels follow before they are checked.
  h.Step(3);
  EXPECT_EQ(On(popup.LoginRoot), !c.signedIn);
  EXPECT_EQ(On(popup.UserInfoRoot), c.signedIn);
  if (c.signedIn) {
    // The scripted sign-in builds the id from the token: "android-token" gives
    // "uid-android-token".
    EXPECT_EQ(popup.UserInfoText->text(), "User ID : uid-android-token");
  }
  EXPECT_EQ(Shown<PopupMessage>(), nullptr) << "no message either way";
  EXPECT_EQ(cloud().CountCalls("SetDocument"), 0) << "no upload without autoSave";
  // Without autoSave the popup stays open after the result, whichever it was.
  EXPECT_NE(Shown<PopupDataSave>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Results, SignInTest,
    ::testing::Values(SignInCase{"User", sdk::testing::ScriptedAccounts::Ok("android-token"), true},
                      SignInCase{"Cancelled", sdk::testing::ScriptedAccounts::Cancelled(), false},
                      SignInCase{"Failed", sdk::testing::ScriptedAccounts::Failed(12), false}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

// No result is queued, so the scripted sign-in answers with its default user, the one whose
// document is looked up below. The upload follows without a tap on the save button.
TEST_F(PopupDataSaveTest, WithAutoSaveASignInUploadsAndClosesAndHidingClearsIt) {
  PopupDataSave& popup = Open();
  popup.SetAutoSave(true);
  ASSERT_TRUE(h.Tap(*popup.GoogleLoginBtn));
  ASSERT_TRUE(h.StepUntil([&] { return cloud().CountCalls("SetDocument") == 1; }, 2));
  EXPECT_TRUE(h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 2));
  // Hiding must reset the flag, or the next ordinary sign-in would upload and close the popup as
  // well.
  EXPECT_FALSE(popup.autoSave);
  EXPECT_EQ(cloud().documents.count("USERDATA/uid-android-token"), 1u);
  // Leaves time for a completion message to appear, so the empty text below means that none was
  // sent.
  h.Step(3);
  EXPECT_EQ(DialogText(), "") << "a silent upload tells only of a failure";
}

TEST_F(PopupDataSaveTest, SigningOutShowsTheSignedOutPanelWithBothButtonsUsable) {
  PopupDataSave& popup = Open();
  ASSERT_TRUE(h.Tap(*popup.GoogleLoginBtn));
  ASSERT_TRUE(h.StepUntil([&] { return On(popup.UserInfoRoot); }, 2));
  ASSERT_TRUE(KvPlatformLoginProp::fUser.has_value());
  ASSERT_TRUE(h.Tap(*popup.LogOutBtn));
  EXPECT_FALSE(KvPlatformLoginProp::fUser.has_value());
  EXPECT_TRUE(On(popup.LoginRoot));
  EXPECT_FALSE(On(popup.UserInfoRoot));
  EXPECT_TRUE(popup.GoogleLoginBtn->interactable());
  EXPECT_TRUE(popup.AppleLoginBtn->interactable());
  // Being usable and being visible are separate: the Apple button is interactable here and its
  // object is still switched off.
  EXPECT_FALSE(popup.AppleLoginBtn->gameObject().activeSelf()) << "Apple only on iPhone";

  // Shown again while signed in, it opens on the signed-in panel.
  KvPlatformLoginProp::fUser = Player;
  popup.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 2));
  // Closing only hides the popup, so the reference from the first Open stays good and shows the
  // panel chosen anew at this opening.
  Open();
  EXPECT_TRUE(On(popup.UserInfoRoot));
  EXPECT_EQ(popup.UserInfoText->text(), "User ID : uid-player-7");
}

class IPhoneDataSaveTest : public PopupDataSaveTest {
 protected:
  // Static because it is called while the base class is being initialised, before this object can
  // be used.
  static engine::testing::HarnessOptions IPhone() {
    engine::testing::HarnessOptions options;
    options.platform = engine::Platform::IPhone;
    return options;
  }
  IPhoneDataSaveTest() : PopupDataSaveTest(IPhone()) {}
};

TEST_F(IPhoneDataSaveTest, OnIPhoneTheSignedOutPanelOffersApple) {
  PopupDataSave& popup = Open();
  EXPECT_TRUE(popup.AppleLoginBtn->gameObject().activeSelf());
  // Called directly because nobody is signed in and the sign-out button's panel is hidden.
  // Refreshing the panel must not take the Apple button away.
  popup.OnClickLogout();
  EXPECT_TRUE(popup.AppleLoginBtn->gameObject().activeSelf());
}

// ---- Upload

TEST_F(PopupDataSaveTest, WithoutACloudCopyTheUploadStartsAtOnceAndTheCompletionWaitsForTheWrite) {
  // Set before Open, so the popup comes up on the signed-in panel, where the save button can be
  // tapped.
  KvPlatformLoginProp::fUser = Player;
  PopupDataSave& popup = Open();
  // The delay separates the moment the write is sent from the moment it is answered, which the
  // checks below tell apart.
  cloud().SetLatency(4);
  ASSERT_TRUE(h.Tap(*popup.SaveBtn));
  EXPECT_FALSE(popup.SaveBtn->interactable());
  EXPECT_TRUE(SpinnerUp());
  // The call is counted when it is made. Until the answer arrives the button stays locked and no
  // message may appear.
  ASSERT_TRUE(h.StepUntil([&] { return cloud().CountCalls("SetDocument") == 1; }, 2));
  EXPECT_EQ(DialogText(), "") << "no question without a copy; nothing said before the write";
  EXPECT_FALSE(popup.SaveBtn->interactable());
  ASSERT_TRUE(WaitDialog("str_data_save_complete"));
  EXPECT_TRUE(popup.SaveBtn->interactable());
  EXPECT_FALSE(SpinnerUp());
  EXPECT_EQ(cloud().documents.count(PlayerDocument), 1u);
}

TEST_F(PopupDataSaveTest, WithACloudCopyTheUploadAsksWithTheCopysTimeAndYesUploadsHalfASecondLater) {
  KvPlatformLoginProp::fUser = Player;
  StoreCopy(engine::DateTime(2024, 2, 1, 10, 30, 0, 0, engine::DateTimeKind::Local));
  PopupDataSave& popup = Open();

  ASSERT_TRUE(h.Tap(*popup.SaveBtn));
  ASSERT_TRUE(WaitDialog("Replace the copy of 2024-02-01 10:30?"));
  // The spinner covers only the read; it has to be gone while the question waits for an answer.
  EXPECT_FALSE(SpinnerUp());
  Answer(false);
  h.StepSeconds(1);
  EXPECT_EQ(cloud().CountCalls("SetDocument"), 0) << "no uploads nothing";
  EXPECT_TRUE(popup.SaveBtn->interactable());

  // Closed by the back key, the question counts as no.
  ASSERT_TRUE(h.Tap(*popup.SaveBtn));
  ASSERT_TRUE(WaitDialog("Replace the copy of 2024-02-01 10:30?"));
  // Closes the topmost popup, the question, and leaves the save popup open for the next tap.
  ui().ClosePopupBackBtn();
  h.StepSeconds(1);
  EXPECT_EQ(cloud().CountCalls("SetDocument"), 0);
  EXPECT_TRUE(popup.SaveBtn->interactable());

  ASSERT_TRUE(h.Tap(*popup.SaveBtn));
  ASSERT_TRUE(WaitDialog("Replace the copy of 2024-02-01 10:30?"));
  PopupMessage* dialog = Shown<PopupMessage>();
  // Tapped directly, since Answer would step an unknown time and blur the delay measured next.
  ASSERT_TRUE(h.Tap(*dialog->YesBtn));
  // The two waits bracket the half second: at 0.4 seconds nothing has been sent, at 0.6 exactly
  // one upload has.
  h.StepSeconds(0.4);
  EXPECT_EQ(cloud().CountCalls("SetDocument"), 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(cloud().CountCalls("SetDocument"), 1);
  ASSERT_TRUE(WaitDialog("str_data_save_complete"));
  EXPECT_TRUE(popup.SaveBtn->interactable());
}

TEST_F(PopupDataSaveTest, AFailedWriteSaysSoAndLeavesTheSaveButtonUsable) {
  KvPlatformLoginProp::fUser = Player;
  // One write is set to fail; the read before it still works and finds no copy, so no question
  // comes first.
  cloud().FailSets(1, "quota");
  PopupDataSave& popup = Open();
  ASSERT_TRUE(h.Tap(*popup.SaveBtn));
  ASSERT_TRUE(WaitDialog("str_data_save_fail"));
  EXPECT_TRUE(popup.SaveBtn->interactable());
  EXPECT_FALSE(SpinnerUp());
  // A completion message must not follow the failure later on.
  h.StepSeconds(1);
  EXPECT_NE(DialogText(), "str_data_save_complete");
}

// A read that fails, or never answers, is neither "no copy" nor a reason to wait for ever.
struct ReadFault {
  const char* name;
  // The signed-out cases also set fails, since they expect the error at once and must skip the
  // timeout part of the test.
  bool signedIn;
  bool fails;  // else it never answers
  bool save;   // the save button, else the load button
};

class ReadFaultTest : public PopupDataSaveTest, public ::testing::WithParamInterface<ReadFault> {};

TEST_P(ReadFaultTest, TheSpinnerGoesTheButtonIsUsableAndAnErrorShows) {
  const ReadFault& c = GetParam();
  if (c.signedIn) KvPlatformLoginProp::fUser = Player;
  // A copy does exist, so a message about missing data could only come from mistaking a failed
  // read for an empty store.
  StoreCopy(engine::DateTime(2024, 2, 1, 10, 30, 0, 0, engine::DateTimeKind::Local));
  if (c.fails)
    cloud().FailGets(1);
  else
    cloud().NeverAnswerNext();
  PopupDataSave& popup = Open();
  // The save and load buttons must behave alike here, so one test body serves both.
  const engine::Ref<engine::ui::Button> pressed = c.save ? popup.SaveBtn : popup.LoadBtn;
  // Signed out, the panel holding the button is hidden; the handler is reached all the same.
  if (c.signedIn)
    ASSERT_TRUE(h.Tap(*pressed));
  else
    pressed->onClick.Invoke();
  if (!c.fails) {
    // One second before the limit the popup must still be waiting. The three seconds allowed below
    // then cover the remaining second and the opening of the dialog.
    h.StepSeconds(PopupDataSave::AnswerTimeout - 1);
    EXPECT_TRUE(SpinnerUp()) << "still waiting";
    EXPECT_FALSE(pressed->interactable());
  }
  ASSERT_TRUE(WaitDialog("str_data_load_fail", 3));
  EXPECT_FALSE(SpinnerUp());
  EXPECT_TRUE(pressed->interactable());
  // Matters most for saving: without a copy the upload starts unasked, so a failed read taken for
  // "no copy" would overwrite the one in the cloud.
  EXPECT_EQ(cloud().CountCalls("SetDocument"), 0);
  EXPECT_FALSE(RestoreFileExists());
}

// Covers saving and loading, each with nobody signed in, with a read that fails and with a read
// that is never answered.
INSTANTIATE_TEST_SUITE_P(Faults, ReadFaultTest,
                         ::testing::Values(ReadFault{"SaveNobodySignedIn", false, true, true},
                                           ReadFault{"SaveReadFails", true, true, true},
                                           ReadFault{"SaveNoAnswer", true, false, true},
                                           ReadFault{"LoadNobodySignedIn", false, true, false},
                                           ReadFault{"LoadReadFails", true, true, false},
                                           ReadFault{"LoadNoAnswer", true, false, false}),
                         [](const ::testing::TestParamInfo<ReadFault>& info) {
                           return std::string(info.param.name);
                         });

// ---- Restore

TEST_F(PopupDataSaveTest, WithoutACloudCopyTheRestoreSaysSo) {
  KvPlatformLoginProp::fUser = Player;
  PopupDataSave& popup = Open();
  ASSERT_TRUE(h.Tap(*popup.LoadBtn));
  // Unlike an upload, which simply goes ahead without a copy, a restore has nothing to ask about
  // and ends here.
  ASSERT_TRUE(WaitDialog("str_data_no_data"));
  EXPECT_TRUE(popup.LoadBtn->interactable());
  EXPECT_FALSE(SpinnerUp());
}

// Counts reads to follow the flow: each tap on load reads once for the question, and only yes adds
// a second read for the download. The count goes 1 after no, 2 after the back key, 3 at the last
// question and 4 after yes.
TEST_F(PopupDataSaveTest, AConfirmedRestoreDownloadsHalfASecondAfterYesAndWaitsForTheCompletionButton) {
  KvPlatformLoginProp::fUser = Player;
  StoreCopy(engine::DateTime(2024, 2, 1, 10, 30, 0, 0, engine::DateTimeKind::Local));
  PopupDataSave& popup = Open();

  ASSERT_TRUE(h.Tap(*popup.LoadBtn));
  ASSERT_TRUE(WaitDialog("Load the copy of 2024-02-01 10:30?"));
  Answer(false);
  EXPECT_TRUE(popup.LoadBtn->interactable());
  h.StepSeconds(1);
  EXPECT_EQ(cloud().CountCalls("GetDocument"), 1) << "no download";

  ASSERT_TRUE(h.Tap(*popup.LoadBtn));
  ASSERT_TRUE(WaitDialog("Load the copy of 2024-02-01 10:30?"));
  ui().ClosePopupBackBtn();
  h.StepSeconds(1);
  EXPECT_TRUE(popup.LoadBtn->interactable()) << "closed by the back key: as no";
  EXPECT_EQ(cloud().CountCalls("GetDocument"), 2);

  ASSERT_TRUE(h.Tap(*popup.LoadBtn));
  ASSERT_TRUE(WaitDialog("Load the copy of 2024-02-01 10:30?"));
  ASSERT_TRUE(h.Tap(*Shown<PopupMessage>()->YesBtn));
  // Same bracket as for the upload: no download at 0.4 seconds, one by 0.6.
  h.StepSeconds(0.4);
  EXPECT_EQ(cloud().CountCalls("GetDocument"), 3);
  h.StepSeconds(0.2);
  EXPECT_EQ(cloud().CountCalls("GetDocument"), 4) << "the download";
  ASSERT_TRUE(WaitDialog("str_data_load_complete"));
  EXPECT_TRUE(RestoreFileExists());
  EXPECT_EQ(root->CurGameType, GameType::None) << "nothing reloads before the button";
  // The completion message has to stay until its button is pressed, not close by itself after a
  // while.
  h.StepSeconds(2);
  EXPECT_EQ(DialogText(), "str_data_load_complete");
}

TEST_F(PopupDataSaveTest, ACopyGoneBeforeTheDownloadIsNoDataAndReloadsNothing) {
  KvPlatformLoginProp::fUser = Player;
  StoreCopy(engine::DateTime(2024, 2, 1, 10, 30, 0, 0, engine::DateTimeKind::Local));
  PopupDataSave& popup = Open();
  ASSERT_TRUE(h.Tap(*popup.LoadBtn));
  ASSERT_TRUE(WaitDialog("Load the copy of 2024-02-01 10:30?"));
  // Removed after the question was built from it, so the read that follows yes finds nothing. The
  // popup must go by that second read and not by what it saw first.
  cloud().documents.clear();
  Answer(true);
  ASSERT_TRUE(WaitDialog("str_data_no_data"));
  EXPECT_FALSE(RestoreFileExists());
  EXPECT_TRUE(popup.LoadBtn->interactable());
  EXPECT_FALSE(SpinnerUp());
}

// Checks that a copy is validated before it is kept: the restore file must not appear and the
// local save must keep its bytes.
TEST_F(PopupDataSaveTest, ADamagedCopyIsNeverTakenAndTheLocalSaveStays) {
  KvPlatformLoginProp::fUser = Player;
  const auto before = engine::Files::ReadAllBytes(user().GetSaveFilePath());
  // Two kinds of damage: text that is not Base64 at all, as "*" is outside its alphabet, and
  // proper Base64 whose bytes are not a save.
  for (const std::string& binary :
       {std::string("not*base64"), engine::Base64Encode(engine::AsBytes("no save"))}) {
    SCOPED_TRACE(binary);
    StoreCopy(engine::DateTime(2024, 2, 1, 10, 30, 0, 0, engine::DateTimeKind::Local), binary);
    PopupDataSave& popup = Open();
    ASSERT_TRUE(h.Tap(*popup.LoadBtn));
    ASSERT_TRUE(WaitDialog("Load the copy of 2024-02-01 10:30?"));
    Answer(true);
    ASSERT_TRUE(WaitDialog("str_data_broken"));
    EXPECT_FALSE(RestoreFileExists());
    EXPECT_TRUE(popup.LoadBtn->interactable());
    EXPECT_EQ(engine::Files::ReadAllBytes(user().GetSaveFilePath()), before);
    // Dismisses the error message so that the second round starts with no dialog on screen.
    Answer(true);
  }
}

// ---- Support mail

TEST_F(PopupDataSaveTest, TheSupportMailGoesToTheConfiguredAddressWithoutAPlusForASpace) {
  // A literal plus becomes %2B, a space %20 and a line break %0A. A space must not turn into a
  // plus, which mail programs would show as it is.
  EXPECT_EQ(PopupDataSave::EscapeURL("a+b c\n"), "a%2Bb%20c%0A");
  // The list of opened links is shared by the application, so the test counts from what is already
  // there.
  const std::size_t urls = engine::Application::openedUrls().size();
  // The button must work in both states; signed out, the id in the mail is simply blank.
  for (bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn);
    if (signedIn)
      KvPlatformLoginProp::fUser = Player;
    else
      KvPlatformLoginProp::fUser.reset();
    PopupDataSave& popup = Open();
    ASSERT_TRUE(h.Tap(*popup.MailSendBtn));
    ASSERT_GT(engine::Application::openedUrls().size(), urls);
    const std::string link = engine::Application::openedUrls().back();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(link.rfind("mailto:help@yuvantra.example?subject=Question&body=", 0), 0u) << link;
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);
    // Signed in, the id stands between the encoded colon and the line breaks; signed out, the
    // breaks follow directly.
    EXPECT_NE(link.find("Please%20Insert%20Message%0A%0A%0A%0A________User%20ID%20%3A%20" +
                        std::string(signedIn ? "uid-player-7" : "") + "%0A%0ADevice%20Model%20%3A%20Desktop"),
              std::string::npos)
        << link;
    EXPECT_NE(link.find("Game%20Name%20%3A%20Yuvantra%0A%0AGame%20Version%20%3A%201.0.0"), std::string::npos);
    const std::string end = "%0A%0A________";
    // Compares the tail of the link, so nothing may come after the closing line of underscores.
    EXPECT_EQ(link.substr(link.size() - end.size()), end);
    // Hidden after each pass so that the next Open shows the popup afresh for the other sign-in
    // state.
    popup.Hide();
    ASSERT_TRUE(h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 2));
  }
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
