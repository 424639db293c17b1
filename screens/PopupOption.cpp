/*
 * Runs the settings popup: it mirrors the stored player options in its switches, stores changes
 * and moves between pages. curType holds the current page; handlers change it and then call
 * SetOptionPage, which shows the matching page object and sets the title. Picking a language
 * stores it and repaints the buttons, while the refresh of the game's texts waits until the
 * language page is left. RegisterAssets builds the template whose references Awake wires up, and
 * its pages and language buttons must keep the order of the enums that index them.
 */
#include "screens/PopupOption.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ILocalizeRefresh.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "data/player/UserDataSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/PopupDataSave.h"
#include "screens/optionbtn.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

namespace {

using Kestovar::SharedPopups;

// Null when there is no root or it holds no user data; callers test for that before they read or
// store an option.
UserDataSystem* User() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<UserDataSystem>() : nullptr;
}

// The music, effects and language handlers all save through here, so they pass the same argument.
void DeferredSave(UserDataSystem& user) {
  user.Save(false);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.get()) t->text(value);
}

}  // namespace

void PopupOption::Awake() {
  UIBase::Awake();
  // The stored options are taken without raising the switches' events: nothing is saved or switched
  // just because the popup was made.
  if (UserDataSystem* user = User()) {
    if (BgmBtn) BgmBtn->SetIsOnWithoutNotify(user->Bgm);
    if (EffectBtn) EffectBtn->SetIsOnWithoutNotify(user->Effect);
    if (SlowGraphicBtn) SlowGraphicBtn->SetIsOnWithoutNotify(user->SlowGraphic);
  }
  // The listeners hold this reference and test it before each call, so a click or a switch change
  // does nothing once the popup is gone.
  engine::Ref<PopupOption> self(this);
  if (BgmBtn)
    BgmBtn->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickBGM(on);
    });
  if (EffectBtn)
    EffectBtn->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickEffect(on);
    });
  if (SlowGraphicBtn)
    SlowGraphicBtn->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickSlowGraphic(on);
    });
  if (DimCloseBtn)
    DimCloseBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  if (SaveDtBtn)
    SaveDtBtn->onClick.AddListener([self] {
      if (self) self->OnClickData();
    });
  if (LangBtn)
    LangBtn->onClick.AddListener([self] {
      if (self) self->OnClickLang();
    });
  for (std::size_t i = 0; i < langBtns.size(); ++i) {
    optionbtn* lang = langBtns[i].get();
    // A missing entry is skipped without shifting the others, so an index still names the same
    // language.
    if (!lang || !lang->btn) continue;
    const int idx = static_cast<int>(i);
    // The index is captured by value, since each listener needs its own: the third button always
    // passes 2.
    lang->btn->onClick.AddListener([self, idx] {
      if (self) self->OnClickSelectLang(idx);
    });
  }
}

void PopupOption::OnShowBefore() {
  UIBase::OnShowBefore();
  // The popup object is reused between openings, so curType may still hold the page it was left
  // on; it is reset before the page is drawn.
  curType = static_cast<int>(OPTION_TYPE::OPTION);
  SetOptionPage();
}

void PopupOption::SetOptionPage() {
  // Every page is switched on each call, so the previous one goes off without being remembered.
  // With curType 1 the object at index 1 is shown and 0, 2, 3 and 4 are hidden.
  for (std::size_t i = 0; i < optionObjs.size(); ++i)
    if (auto* page = optionObjs[i].get()) page->SetActive(static_cast<int>(i) == curType);
  switch (static_cast<OPTION_TYPE>(curType)) {
    case OPTION_TYPE::SAVE:
      SetText(TitleText, SharedPopups::Text("str_title_popup_save"));
      break;
    case OPTION_TYPE::LOAD:
      SetText(TitleText, SharedPopups::Text("str_title_popup_load"));
      break;
    case OPTION_TYPE::LANG:
      // The buttons are repainted on each entry to the page, so they match the language stored
      // now.
      SetLang();
      SetText(TitleText, SharedPopups::Text("str_popup_option_button_language"));
      break;
    case OPTION_TYPE::OPTION:
      SetText(TitleText, SharedPopups::Text("str_popup_option_title"));
      break;
    default:
      break;  // the other page keeps the title it had
  }
}

void PopupOption::SetLang() {
  UserDataSystem* user = User();
  // Without user data the value is -1, which no index equals, so every button takes its normal
  // look.
  const int current = user ? static_cast<int>(user->Language) : -1;
  for (std::size_t i = 0; i < langBtns.size(); ++i) {
    optionbtn* lang = langBtns[i].get();
    if (!lang) continue;
    const bool selected = static_cast<int>(i) == current;
    if (auto* animator = lang->anim.get()) {
      // A trigger the button's state already answers stays set; cleared, it cannot pull the button
      // back once the other one has fired.
      animator->ResetTrigger(selected ? "Normal" : "Selected");
      animator->SetTrigger(selected ? "Selected" : "Normal");
    }
    const auto& picture = selected ? selectLangSprite : normalLangSprite;
    if (auto* image = lang->Childimage.get()) image->sprite(picture);
    if (auto* image = lang->Presentimage.get()) image->sprite(picture);
  }
}

// Asks the popup's own manager for the refreshers first and falls back to the root's UI system.
// The labels have already been refreshed by then, so having neither costs only the registered
// refreshers.
void PopupOption::LocalizeRefresh() {
  LocalizeString::RefreshAll();
  Kestovar::UISystem* ui = Manager();
  if (!ui) {
    GameRoot* root = GameRoot::Instance();
    ui = root ? root->Find<Kestovar::UISystem>() : nullptr;
  }
  if (!ui) return;
  for (Kestovar::ILocalizeRefresh* refresher : ui->RefreshComponentList())
    if (refresher) refresher->RefreshText();
}

// Closing takes two steps from the language page: the first call returns to the options page, the
// second reaches UIBase::Hide. The dim button calls this too, so it follows the same rule.
void PopupOption::Hide() {
  if (!Is(OPTION_TYPE::LANG)) {
    UIBase::Hide();
    return;
  }
  // Leaving the language page is when the game's texts take the picked language.
  curType = static_cast<int>(OPTION_TYPE::OPTION);
  if (auto* panel = optionPanel.get()) panel->SetActive(true);
  LocalizeRefresh();
  SetOptionPage();
}

void PopupOption::OnClickBGM(bool state) {
  UserDataSystem* user = User();
  // Without user data the sound is left alone as well, so what is heard does not drift from what
  // is stored.
  if (!user) return;
  user->Bgm = state;
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->BgmSwitch(state);
  DeferredSave(*user);
}

void PopupOption::OnClickEffect(bool state) {
  UserDataSystem* user = User();
  if (!user) return;
  user->Effect = state;
  // Effects are gated by a flag on the player, where music goes through a switch call; a missing
  // player still lets the choice be saved.
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->soundon = state;
  DeferredSave(*user);
}

void PopupOption::OnClickSlowGraphic(bool state) {
  ProjectUtility::SlowGraphic(state);
}

// Works as a toggle: from the options page it opens the languages, and from any other page it
// returns to the options and refreshes the texts.
void PopupOption::OnClickLang() {
  if (Is(OPTION_TYPE::OPTION)) {
    curType = static_cast<int>(OPTION_TYPE::LANG);
    if (auto* panel = optionPanel.get()) panel->SetActive(false);
  } else {
    curType = static_cast<int>(OPTION_TYPE::OPTION);
    if (auto* panel = optionPanel.get()) panel->SetActive(true);
    LocalizeRefresh();
  }
  SetOptionPage();
}

void PopupOption::OnClickSelectLang(int idx) {
  UserDataSystem* user = User();
  if (!user) return;
  // The index is cast unchecked, so callers must pass a valid language value; the buttons pass
  // their position in langBtns.
  user->Language = static_cast<Kestovar::ConfigEnums::Language>(idx);
  DeferredSave(*user);
  // Moves the highlight to the new button at once.
  SetLang();
}

void PopupOption::OnClickOther() {
  curType = static_cast<int>(OPTION_TYPE::OTHER);
  SetOptionPage();
}

// Opens the data popup on top without hiding this one or changing its page.
void PopupOption::OnClickData() {
  Kestovar::UISystem* ui = Manager();
  if (!ui)
    if (GameRoot* root = GameRoot::Instance()) ui = root->Find<Kestovar::UISystem>();
  if (ui) ui->OpenUI<PopupDataSave>();
}

// ---- Template

namespace {

namespace anim = engine::anim;

// The controller is built on the first call and kept in a static, so all language buttons share
// one; each still has its own animator and triggers. The trigger names must match the strings
// SetLang uses.
std::shared_ptr<const anim::AnimatorController> LangButtonController() {
  static const auto controller = anim::AnimatorController::Build([](anim::AnimatorController::Builder& b) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Lang_Select";
    clip->length = 0.15f;
    b.Clip(clip);
    b.Trigger("Selected").Trigger("Normal");
    b.State("Normal", "").State("Selected", "Lang_Select");
    b.Default("Normal");
    b.Transition("", "Selected", std::nullopt, {{"Selected", anim::ConditionMode::If, 0}});
    b.Transition("", "Normal", std::nullopt, {{"Normal", anim::ConditionMode::If, 0}});
  });
  return controller;
}

// A switch with its caption to the left: the check mark shows while it is on.
engine::ui::Toggle& AddSwitch(engine::GameObject& parent, const std::string& name, const std::string& key,
                              float y, engine::ui::Text** caption) {
  auto& label = SharedPopups::AddText(parent, name + "Text", {-160, y}, {360, 80}, 34);
  label.gameObject().AddComponent<LocalizeString>().keyLocalize = key;
  if (caption) *caption = &label;
  auto& back = SharedPopups::AddImage(parent, name, {230, y}, {160, 72}, {0.3f, 0.32f, 0.4f, 1});
  // The background takes the pointer and the mark does not, so a press on the lit mark still
  // reaches the toggle on the background.
  back.raycastTarget = true;
  auto& mark = SharedPopups::AddImage(back.gameObject(), "On", {0, 0}, {150, 62}, {0.45f, 0.8f, 0.45f, 1});
  mark.raycastTarget = false;
  auto& toggle = back.gameObject().AddComponent<engine::ui::Toggle>();
  toggle.graphic = &mark;
  return toggle;
}

}  // namespace

void PopupOption::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupOption",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupOption>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.title = "str_popup_option_title";
        options.dimCloses = false;  // the popup's own dim button closes, through its Hide
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.TitleText = parts.title;
        // If the builder made no dim object the reference stays empty, and Awake skips its
        // listener.
        if (parts.dim) popup.DimCloseBtn = &parts.dim->AddComponent<engine::ui::Button>();

        // The names must follow the order of OPTION_TYPE, because the loop pushes them by index
        // and SetOptionPage finds pages by that index.
        const char* pageNames[] = {"Lang", "Option", "Other", "Save", "Load"};
        for (int i = 0; i < static_cast<int>(OPTION_TYPE::MAX); ++i)
          popup.optionObjs.push_back(&SharedPopups::AddBox(content, pageNames[i], {0, 60}, {800, 640}));
        engine::GameObject& option = *popup.optionObjs[static_cast<int>(OPTION_TYPE::OPTION)].get();
        engine::ui::Text* bgmText = nullptr;
        engine::ui::Text* effectText = nullptr;
        popup.BgmBtn = &AddSwitch(option, "BgmBtn", "str_popup_option_bgm", 200, &bgmText);
        popup.EffectBtn = &AddSwitch(option, "EffectBtn", "str_popup_option_effect", 80, &effectText);
        popup.SlowGraphicBtn =
            &AddSwitch(option, "SlowGraphicBtn", "str_popup_option_slow_graphic", -40, nullptr);
        // These point at the switches' caption labels.
        popup.BgmStateText = bgmText;
        popup.EffectStateText = effectText;

        // Native names: a player who picked a language they cannot read finds their own here.
        const char* languages[] = {"English", "한국어", "日本語", "繁體中文"};
        engine::GameObject& lang = *popup.optionObjs[static_cast<int>(OPTION_TYPE::LANG)].get();
        Kestovar::Config* config = Kestovar::Config::Instance();
        // Without a config both sprites stay empty, and SetLang hands the images an empty picture.
        if (config) {
          popup.normalLangSprite = config->GetCommonImg("Common_Btn_Default_Cash");
          popup.selectLangSprite = config->GetCommonImg("Common_Btn_Default_Yes");
        }
        // The order of the names above decides which language a button stores, so it has to follow
        // the Language enum. The rows sit at 220, 100, -20 and -140, leaving 24 between buttons 96
        // high.
        for (int i = 0; i < 4; ++i) {
          engine::ui::Text* caption = nullptr;
          auto& button = SharedPopups::AddButton(lang, std::string("LangBtn_") + std::to_string(i),
                                                 {0, 220.0f - 120.0f * i}, {420, 96}, &caption);
          auto& item = button.gameObject().AddComponent<optionbtn>();
          item.btn = &button;
          item.text = caption;
          if (caption) caption->text(languages[i]);
          // This is the button's own background; SetLang gives it and the small child image the
          // same picture.
          item.Presentimage = button.GetComponent<engine::ui::Image>();
          auto& child = SharedPopups::AddImage(button.gameObject(), "Child", {-170, 0}, {48, 48});
          child.raycastTarget = false;
          item.Childimage = &child;
          auto& animator = button.gameObject().AddComponent<anim::Animator>();
          animator.controller = LangButtonController();
          // Unscaled time keeps the highlight animation independent of the game's time scale.
          animator.updateMode = anim::Animator::UpdateMode::UnscaledTime;
          item.anim = &animator;
          popup.langBtns.push_back(&item);
        }

        engine::ui::Text* langLabel = nullptr;
        // Placed on the content and not on a page, so it stays visible on the language page, where
        // a second press leads back.
        popup.LangBtn = &SharedPopups::AddButton(content, "LangBtn", {-200, -360}, {320, 96}, &langLabel);
        if (langLabel)
          langLabel->gameObject().AddComponent<LocalizeString>().keyLocalize =
              "str_popup_option_button_language";
        // Also outside the pages, so SetOptionPage does not touch it: OnClickLang and Hide must
        // switch it themselves. The data button sits inside and disappears with it.
        engine::GameObject& panel = SharedPopups::AddBox(content, "OptionPanel", {200, -360}, {340, 110});
        popup.optionPanel = &panel;
        engine::ui::Text* dataLabel = nullptr;
        popup.SaveDtBtn = &SharedPopups::AddButton(panel, "SaveDtBtn", {0, 0}, {320, 96}, &dataLabel);
        if (dataLabel)
          dataLabel->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_popup_option_button_data";
      },
      true);
}
