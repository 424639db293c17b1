#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The cloud save: sign in and out, copy the local save to the player's cloud document, restore from
// it (and reload the whole game on the restored data), and the support mail. The signed-in user and
// the document belong to the platform layer; the popup only asks and shows.
class PopupDataSave : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDataSave;
  // A cloud answer that has not come within this many seconds of real time counts as failed.
  static constexpr float AnswerTimeout = 15;

  engine::Ref<engine::GameObject> LoginRoot;
  engine::Ref<engine::GameObject> UserInfoRoot;
  engine::Ref<engine::ui::Button> GoogleLoginBtn;
  engine::Ref<engine::ui::Button> AppleLoginBtn;
  engine::Ref<engine::ui::Text> UserInfoText;
  engine::Ref<engine::ui::Button> MailSendBtn;
  engine::Ref<engine::ui::Button> SaveBtn;
  engine::Ref<engine::ui::Button> LoadBtn;
  engine::Ref<engine::ui::Button> LogOutBtn;
  // A successful sign-in uploads at once and closes the popup; lasts until the popup has hidden.
  bool autoSave = false;

  void Awake() override;
  void OnShowBefore() override;
  void OnHideAfter() override;
  void SetAutoSave(bool value) { autoSave = value; }

  void OnClickGoogleLogin();
  void OnClickAppleLogin();
  void OnClickLogout();
  void OnClickSave();
  void OnClickLoad();
  void OnClickMailSend();

  // Percent-encoding for a link, with a space as "%20" (a mail client shows "+" as it is).
  static std::string EscapeURL(std::string_view text);
  // The support mail link of the signed-in player (an empty id when nobody is signed in).
  static std::string MailLink();
  // Throws the running game away and builds it again from the save file, the restore file first.
  // Holds nothing of the popup, which the mode's unload releases.
  static void Reload();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void Login(int platformType, const engine::Ref<engine::ui::Button>& pressed);
  void ShowSignedIn(const std::string& userId);
  void ShowSignedOut();
  // Uploads, then tells the result; the save button is usable again once it is known.
  void Upload(bool tell);
  void Download();
};
