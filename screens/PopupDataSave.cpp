/*
 * Runs the cloud-save dialog. Save and load share one path: the pressed button goes dead, the
 * spinner comes up, the local save is written, the cloud is asked for the date of its copy, and
 * the player's yes starts the upload or the download. The date read, the upload and the download
 * each go through Expect, whose shared Pending lets one outcome win. Callbacks test a Ref to the
 * popup but hold the button's Ref separately, so button and spinner can be restored without the
 * popup. A finished download waits as a file until Reload unloads the game and Rebuild starts the
 * systems on the restored records.
 */
#include "screens/PopupDataSave.h"

#include <memory>
#include <optional>

#include "core/BuffSystem.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/SceneSystem.h"
#include "core/SoundPlayer.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/LocalizeExtention.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/routine/Delay.h"
#include "engine/system/DateTime.h"
#include "engine/system/Encoding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvFirebaseDataProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "platform/PluginSystem.h"
#include "progression/AchievementSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/QuestSystem.h"
#include "screens/Loading.h"
#include "sdk/Services.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"

namespace {

using Kestovar::PopupMessage;
using Kestovar::SharedPopups;
using ButtonRef = engine::Ref<engine::ui::Button>;

constexpr const char* kTitle = "str_data_title";
constexpr const char* kUserIdLabel = "User ID : ";

// Cloud answers can come after the popup has been released along with its buttons, so an empty Ref
// is simply passed over.
void Usable(const ButtonRef& button, bool value) {
  if (auto* b = button.get()) b->interactable(value);
}

// The overlay belongs to the GameRoot, not to the popup, so a late callback can still take it
// down. Without a root or an overlay the request goes on with no spinner.
void Spinner(bool on) {
  GameRoot* root = GameRoot::Instance();
  Loading* overlay = root ? root->Loading.get() : nullptr;
  if (!overlay) return;
  if (on)
    overlay->Show(false);
  else
    overlay->Hide(true, 0);
}

Kestovar::UISystem* Screens() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<Kestovar::UISystem>() : nullptr;
}

// A one-button notice of the cloud save; onYes runs from its button only.
void Tell(const std::string& key, std::function<void()> onYes = {}) {
  Kestovar::UISystem* ui = Screens();
  if (!ui) return;
  // Key and action are captured by value, since the message is filled in from OpenUI's callback
  // and must not depend on Tell's own arguments still being there.
  ui->OpenUI<PopupMessage>([key, onYes = std::move(onYes)](PopupMessage& popup) {
    popup.Show(SharedPopups::Text(kTitle), SharedPopups::Text(key), PopupMessage::Type::ONE_BTN, onYes, {},
               "str_confirm", "str_button_cancel", true);
  });
}

// A yes/no question showing the cloud copy's save time in the date pattern of its text. Closed any
// other way (the back key), it counts as no, so the pressed button does not stay dead.
void Ask(const std::string& key, int64_t saveDate, std::function<void()> onYes, std::function<void()> onNo) {
  Kestovar::UISystem* ui = Screens();
  if (!ui) return;
  const engine::DateTime when(saveDate, engine::DateTimeKind::Local);
  ui->OpenUI<PopupMessage>(
      [key, when, onYes = std::move(onYes), onNo = std::move(onNo)](PopupMessage& popup) {
        // The two button actions and the hide hook are separate closures, each with its own
        // captures; the shared pointer makes them look at one flag.
        auto answered = std::make_shared<bool>(false);
        auto yes = [answered, onYes] {
          *answered = true;
          if (onYes) onYes();
        };
        auto no = [answered, onNo] {
          *answered = true;
          if (onNo) onNo();
        };
        popup.Show(SharedPopups::Text(kTitle), SharedPopups::Format(key, when), PopupMessage::Type::TWO_BTN,
                   yes, no, "str_confirm", "str_button_cancel", true);
        // The hook calls no rather than onNo, so the flag is set on this path too and a further
        // hide of the same message cannot run onNo again.
        Kestovar::UIBase::AddHook(popup.OnUIHide, [answered, no] {
          if (!*answered) no();
        });
      });
}

// One cloud request: its answer, its failure or the time-out, whichever comes first, is the only one
// acted on. A client that never answers would otherwise leave the spinner up for good.
struct Pending {
  bool settled = false;
  // True for the first caller and false for each later one, so a callback has to ask before it
  // touches anything on screen. If the time-out settles at 15 seconds and the answer arrives at
  // 20, the answer gets false and is dropped, and the player sees one message instead of two. The
  // request itself is not cancelled.
  bool Settle() {
    if (settled) return false;
    settled = true;
    return true;
  }
};

// Call this before sending the request, so that the timer covers it from the start. The timer
// keeps the bare pointer given as what until it fires, so pass a string literal or something that
// lives as long. Without a GameRoot there is no timer, but the returned Pending still works.
std::shared_ptr<Pending> Expect(const char* what, std::function<void()> onTimeout) {
  auto pending = std::make_shared<Pending>();
  if (GameRoot* root = GameRoot::Instance())
    engine::Delay::AfterRealtime(*root, PopupDataSave::AnswerTimeout, [pending, what, onTimeout] {
      if (!pending->Settle()) return;
      KvLog::LogWarning(std::string("PopupDataSave: no answer to the ") + what + " in time");
      onTimeout();
    });
  return pending;
}

// Looked up for each request instead of being kept. The callers treat null as a failure at once
// rather than waiting for the time-out.
KvFirebaseDataProp* Cloud() {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  return plugins ? &plugins->DataProp() : nullptr;
}

// The save date, or a failure through onFail (also when nobody answers in time).
void AskSaveDate(std::function<void(int64_t)> onDate, std::function<void()> onFail) {
  auto pending = Expect("save-date read", onFail);
  KvFirebaseDataProp* cloud = Cloud();
  if (!cloud) {
    // The timer is already running; settling here keeps it from reporting the same failure a
    // second time.
    if (pending->Settle()) onFail();
    return;
  }
  cloud->GetSaveDate(
      [pending, onDate](int64_t date) {
        // A date of zero or less is passed on as an answer too. Callers read it as "no copy
        // stored", which they must keep apart from onFail, where nothing is known about the copy.
        if (pending->Settle()) onDate(date);
      },
      [pending, onFail](const std::string&) {
        if (pending->Settle()) onFail();
      });
}

// The reasons the cloud save gives for a copy it would not take as a save.
bool IsDamagedCopy(const std::string& reason) {
  // This depends on the wording of the message: if the cloud code stops saying "stored copy", a
  // damaged copy is reported as an ordinary load failure.
  return reason.find("stored copy") != std::string::npos;
}

void ApplyOptions(const UserDataSystem& user) {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) {
    sound->BgmSwitch(user.Bgm);
    sound->soundon = user.Effect;
  }
  ProjectUtility::SlowGraphic(user.SlowGraphic);
}

// The systems built again on the restored records, in start-up's order for a returning player, then
// the village.
void Rebuild(GameRoot& root) {
  // The load comes before every Create and Init below, which would otherwise start on the records
  // from before the restore.
  root.UserData().Load();
  root.BuffSystem().Create();
  root.QuestSystem().Create();
  root.FlyADSystem().Init();
  root.BoostSystem().Init();
  root.ShopSystem().Init();
  root.QuestSystem().Init();
  root.FeverSystem().Create();
  root.GameNotification().Create();
  // The achievements still hold the replaced records; left bound, they would write their old
  // progress into the restored data. They are built again once the village is there, as at start-up.
  root.AchievementSystem().Release();
  // The sound player and the frame rate follow the restored options, as the options popup shows them.
  ApplyOptions(root.UserData());
  // Takes down the overlay that Reload put up before it began to unload.
  if (Loading* overlay = root.Loading.get()) overlay->Hide(true, 0);
  engine::Ref<GameRoot> self(&root);
  root.ChangeGameType(GameType::Main, false, [self] {
    if (self) self->AchievementSystem().Init();
  });
}

}  // namespace

void PopupDataSave::Awake() {
  UIBase::Awake();
  engine::Ref<PopupDataSave> self(this);
  // A button that was not set gets no listener. The listener goes through the Ref, so a click that
  // outlives the popup does nothing.
  auto bind = [&self](const ButtonRef& button, void (PopupDataSave::*handler)()) {
    if (auto* b = button.get())
      b->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(GoogleLoginBtn, &PopupDataSave::OnClickGoogleLogin);
  bind(AppleLoginBtn, &PopupDataSave::OnClickAppleLogin);
  bind(MailSendBtn, &PopupDataSave::OnClickMailSend);
  bind(SaveBtn, &PopupDataSave::OnClickSave);
  bind(LoadBtn, &PopupDataSave::OnClickLoad);
  bind(LogOutBtn, &PopupDataSave::OnClickLogout);
}

void PopupDataSave::OnShowBefore() {
  UIBase::OnShowBefore();
  // Read again at each show, because the popup is cached and the player may have signed in or out
  // since it was last open.
  if (KvPlatformLoginProp::fUser)
    ShowSignedIn(KvPlatformLoginProp::fUser->userId);
  else
    ShowSignedOut();
}

void PopupDataSave::OnHideAfter() {
  UIBase::OnHideAfter();
  // The popup is cached, so a flag left on would make a later, ordinary sign-in upload and close
  // the popup as well.
  autoSave = false;
}

void PopupDataSave::ShowSignedIn(const std::string& userId) {
  if (auto* root = LoginRoot.get()) root->SetActive(false);
  if (auto* root = UserInfoRoot.get()) root->SetActive(true);
  if (auto* text = UserInfoText.get()) text->text(kUserIdLabel + userId);
}

void PopupDataSave::ShowSignedOut() {
  // The Apple button is for iPhone only; on other platforms the login box offers just Google.
  if (auto* apple = AppleLoginBtn.get())
    apple->gameObject().SetActive(engine::Application::platform() == engine::Platform::IPhone);
  if (auto* root = LoginRoot.get()) root->SetActive(true);
  if (auto* root = UserInfoRoot.get()) root->SetActive(false);
}

// ---- Sign in and out

void PopupDataSave::OnClickGoogleLogin() {
  Login(static_cast<int>(KvPlatformLoginProp::LoginPlatformType::Google), GoogleLoginBtn);
}

void PopupDataSave::OnClickAppleLogin() {
  Login(static_cast<int>(KvPlatformLoginProp::LoginPlatformType::Apple), AppleLoginBtn);
}

// The platform comes as an int because the header does not include the class that holds the enum;
// it is cast back for the call. The plugin check stands before the button is disabled, since
// without a request no callback would enable it again.
void PopupDataSave::Login(int platformType, const ButtonRef& pressed) {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  if (!plugins) return;
  Usable(pressed, false);
  engine::Ref<PopupDataSave> self(this);
  plugins->LoginProp().Login(static_cast<KvPlatformLoginProp::LoginPlatformType>(platformType),
                             [self, pressed](std::optional<sdk::AuthUser> user) {
                               // Runs for every outcome and before the popup is tested, so a
                               // cancelled sign-in can be tried again. The lambda holds its own
                               // copy of the button's Ref.
                               Usable(pressed, true);
                               // Cancelled or failed: the popup stays signed out, without a word.
                               if (!user || !self) return;
                               self->ShowSignedIn(user->userId);
                               if (!self->autoSave) return;
                               // Uploads with no question about an existing copy. The upload's
                               // callbacks hold the save button's Ref and not the popup, so the
                               // request can finish after the Hide below; only a failure is then
                               // told.
                               self->Upload(false);
                               self->Hide();
                             });
}

void PopupDataSave::OnClickLogout() {
  GameRoot* root = GameRoot::Instance();
  if (::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr) plugins->LoginProp().Logout();
  ShowSignedOut();
}

// ---- Upload

void PopupDataSave::OnClickSave() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  Usable(SaveBtn, false);
  Spinner(true);
  // Written before the cloud is asked, so that the copy going up holds the progress up to this
  // press.
  root->UserData().Save(true);
  engine::Ref<PopupDataSave> self(this);
  ButtonRef save = SaveBtn;
  AskSaveDate(
      [self, save](int64_t date) {
        // The spinner makes way for the question, and Upload raises it again. The save button
        // stays disabled all the while, until the answer is no or the upload has ended.
        Spinner(false);
        if (date <= 0) {
          // Nothing to overwrite: no question.
          if (self) self->Upload(true);
          return;
        }
        Ask(
            "str_data_save_confirm", date,
            [self] {
              GameRoot* r = GameRoot::Instance();
              if (!r) return;
              // The popup can go during the delay, so its Ref is tested when the delay ends and
              // not only when yes is pressed.
              r->WaitTimeAndCallback(0.5f, [self] {
                if (self) self->Upload(true);
              });
            },
            [save] { Usable(save, true); });
      },
      [save] {
        // A failed read is not "no copy": nothing goes up over a copy nobody could see.
        Spinner(false);
        Usable(save, true);
        Tell("str_data_load_fail");
      });
}

// With tell, the spinner and the button are handled here and both results are shown. Without it,
// neither is touched and success stays silent, but a failure still brings "str_data_save_fail".
void PopupDataSave::Upload(bool tell) {
  ButtonRef save = SaveBtn;
  auto finish = [save, tell](bool ok) {
    if (tell) {
      Spinner(false);
      Usable(save, true);
    }
    if (!ok)
      Tell("str_data_save_fail");
    else if (tell)
      Tell("str_data_save_complete");
  };
  auto pending = Expect("upload", [finish] { finish(false); });
  KvFirebaseDataProp* cloud = Cloud();
  if (!cloud) {
    // When this follows OnClickSave the button is still disabled, and finish is what enables it
    // again.
    if (pending->Settle()) finish(false);
    return;
  }
  // Done before the request is sent: if the answer came from inside UpLoadData, a spinner raised
  // afterwards would have nothing left to take it down.
  if (tell) {
    Usable(save, false);
    Spinner(true);
  }
  cloud->UpLoadData([pending, finish](bool ok, const std::string&) {
    if (pending->Settle()) finish(ok);
  });
}

// ---- Restore

void PopupDataSave::OnClickLoad() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  Usable(LoadBtn, false);
  Spinner(true);
  root->UserData().Save(true);
  engine::Ref<PopupDataSave> self(this);
  ButtonRef load = LoadBtn;
  AskSaveDate(
      [self, load](int64_t date) {
        Spinner(false);
        // Where OnClickSave goes straight on to its upload, a missing copy ends the restore. No
        // later step would free the button, so it is freed here.
        if (date <= 0) {
          Tell("str_data_no_data");
          Usable(load, true);
          return;
        }
        Ask(
            "str_data_load_confirm", date,
            [self] {
              GameRoot* r = GameRoot::Instance();
              if (!r) return;
              r->WaitTimeAndCallback(0.5f, [self] {
                if (self) self->Download();
              });
            },
            [load] { Usable(load, true); });
      },
      [load] {
        Spinner(false);
        Usable(load, true);
        Tell("str_data_load_fail");
      });
}

void PopupDataSave::Download() {
  ButtonRef load = LoadBtn;
  // Shared by the time-out, the missing cloud client and the failed read. It undoes the spinner
  // and the button that OnClickLoad disabled, and the key tells the player the cause.
  auto fail = [load](const char* key) {
    Spinner(false);
    Usable(load, true);
    Tell(key);
  };
  auto pending = Expect("download", [fail] { fail("str_data_load_fail"); });
  KvFirebaseDataProp* cloud = Cloud();
  if (!cloud) {
    if (pending->Settle()) fail("str_data_load_fail");
    return;
  }
  Spinner(true);
  cloud->DownLoadData(
      [pending, load](bool written) {
        if (!pending->Settle()) return;
        Spinner(false);
        if (!written) {
          // The document went between the two reads: there is nothing to restore.
          Usable(load, true);
          Tell("str_data_no_data");
          return;
        }
        // The restore file waits on disk; the game reloads from it only from this button. Leaving the
        // dialog otherwise keeps the file for the next start-up.
        Tell("str_data_load_complete", [] { PopupDataSave::Reload(); });
      },
      [pending, fail](const std::string& reason) {
        if (!pending->Settle()) return;
        // A reason containing "stored copy" gives "str_data_broken"; any other reason gives
        // "str_data_load_fail".
        fail(IsDamagedCopy(reason) ? "str_data_broken" : "str_data_load_fail");
      });
}

void PopupDataSave::Reload() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  // Raised before anything is unloaded and left up until Rebuild hides it, so it covers the whole
  // change.
  if (Loading* overlay = root->Loading.get()) overlay->Show(true);
  // The unload releases every cached screen, this popup included: nothing below refers to it.
  if (InGameMode* mode = root->InGameSystem().CurInGame.get()) mode->UnLoad();
  root->InitGameType();
  engine::Ref<GameRoot> self(root);
  root->SceneSystem().UnLoadScene([self] {
    if (!self) return;
    // Rebuild waits for the scene unload to call back and then for this delay, so the new systems
    // are not created while the old scene is still being unloaded.
    self->WaitTimeAndCallback(1, [self] {
      if (self) Rebuild(*self);
    });
  });
}

// ---- Support mail

std::string PopupDataSave::EscapeURL(std::string_view text) {
  // A "+" of the text is escaped first, so every "+" left stands for a space.
  std::string escaped = engine::EscapeURL(text);
  std::string out;
  out.reserve(escaped.size());
  for (char c : escaped) {
    // For "a b+c" the engine gives "a+b%2Bc", and this loop turns it into "a%20b%2Bc": the space
    // is replaced and the real plus is left alone.
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

std::string PopupDataSave::MailLink() {
  const sdk::Settings& settings = sdk::Services::settings();
  const std::string userId = KvPlatformLoginProp::fUser ? KvPlatformLoginProp::fUser->userId : std::string();
  // Put together as plain text and escaped once as a whole, so a line break or an "&" in a device
  // or game name stays inside the body instead of starting a new link parameter.
  const std::string body = "Please Insert Message\n\n\n\n________User ID : " + userId +
                           "\n\nDevice Model : " + engine::SystemInfo::deviceModel() +
                           "\n\nGame Name : " + settings.gameName +
                           "\n\nGame Version : " + engine::Application::version() +
                           "\n\nDevice OS : " + engine::SystemInfo::operatingSystem() + "\n\n________";
  return "mailto:" + settings.supportMail + "?subject=" + EscapeURL("Question") + "&body=" + EscapeURL(body);
}

void PopupDataSave::OnClickMailSend() {
  // Checked first, because MailLink would otherwise build a link without a recipient.
  if (sdk::Services::settings().supportMail.empty()) {
    KvLog::LogError("PopupDataSave: no support mail address in the build settings");
    return;
  }
  engine::Application::OpenURL(MailLink());
}

// ---- Template

void PopupDataSave::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDataSave",
      [](engine::GameObject& root) {
        // The button fields filled below are the ones Awake binds, so they must be set before it
        // runs; a field left empty gets no click handler.
        auto& popup = root.AddComponent<PopupDataSave>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {820, 900};
        options.title = "str_popup_option_button_data";
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        auto button = [](engine::GameObject& parent, const char* name, const char* key, float y) {
          engine::ui::Text* label = nullptr;
          auto& b = SharedPopups::AddButton(parent, name, {0, y}, {520, 100}, &label);
          if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = key;
          return &b;
        };
        // This box and UserInfoRoot have the same centre and overlap; ShowSignedIn and
        // ShowSignedOut switch them as a pair.
        engine::GameObject& login = SharedPopups::AddBox(content, "LoginRoot", {0, 80}, {760, 420});
        popup.LoginRoot = &login;
        popup.GoogleLoginBtn = button(login, "GoogleLoginBtn", "str_data_login_google", 90);
        popup.AppleLoginBtn = button(login, "AppleLoginBtn", "str_data_login_apple", -40);
        engine::GameObject& info = SharedPopups::AddBox(content, "UserInfoRoot", {0, 80}, {760, 520});
        popup.UserInfoRoot = &info;
        popup.UserInfoText = &SharedPopups::AddText(info, "UserInfoText", {0, 200}, {740, 60}, 30);
        popup.SaveBtn = button(info, "SaveBtn", "str_data_save_button", 90);
        popup.LoadBtn = button(info, "LoadBtn", "str_data_load_button", -30);
        popup.LogOutBtn = button(info, "LogOutBtn", "str_data_logout", -150);
        // Placed under the content and not in either box, so support mail can be reached signed in
        // or signed out.
        popup.MailSendBtn = button(content, "MailSendBtn", "str_data_mail", -300);
      },
      true);
}
