// The options popup, the review request and the small menu on the main screens' test bed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/ILocalizeRefresh.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Localize.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/PluginSystem.h"
#include "screens/PopupDataSave.h"
#include "screens/PopupMenu.h"
#include "screens/PopupOption.h"
#include "screens/PopupReview.h"
#include "screens/optionbtn.h"
#include "sdk/testing/ScriptedReview.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/widgets/LocalizeString.h"

namespace {

using Language = Kestovar::ConfigEnums::Language;
using Phase = Kestovar::UIBase::ShowPhase;

// Counts the language refreshes the screen manager hands out.
struct CountingRefresher : Kestovar::ILocalizeRefresh {
  // Only the number of calls matters: the tests use it to tell a refresh from a close that
  // refreshes nothing.
  void RefreshText() override { ++count; }
  int count = 0;
};

// Open() waits until a popup is fully shown, Shown() finds it only in that phase, and Closed()
// asks whether its object is inactive. While a popup is hiding, neither Shown() nor Closed()
// holds.
class SettingsPopupsTest : public screenstest::ScreensTestBed {
 protected:
  SettingsPopupsTest() {
    // Each text is its own key in angle brackets, so a title check proves which key the popup
    // looked up.
    for (const char* key : {"str_popup_option_title", "str_popup_option_button_language",
                            "str_popup_desc_review", "str_title_popup_save", "str_title_popup_load"})
      Text(key, std::string("<") + key + ">");
  }

  template <class T>
  T& Open() {
    // The lambda keeps the popup it found in `screen`, so the returned reference is to a popup
    // that reached the Shown phase within three seconds.
    ui().OpenUI<T>();
    T* screen = nullptr;
    EXPECT_TRUE(h.StepUntil([&] { return (screen = Shown<T>()) != nullptr; }, 3));
    // The close controls unlock a moment after the show.
    h.StepSeconds(0.6);
    return *screen;
  }
  template <class T>
  T* Shown() {
    // A popup that is still appearing or already hiding gives null, the same as one that was never
    // created.
    T* screen = ui().GetUI<T>();
    return screen && screen->showPhase() == Phase::Shown ? screen : nullptr;
  }
  template <class T>
  bool Closed() {
    // A popup that was never created counts as closed, as does a cached one whose object is
    // inactive.
    T* screen = ui().GetUI<T>();
    return !screen || !screen->gameObject().activeSelf();
  }
  // A missing label gives an empty text, so a comparison with a real title fails cleanly instead
  // of dereferencing null.
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->text() : ""; }
  static bool On(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  static std::string StateOf(optionbtn& button) { return button.anim->CurrentState(0).name; }
};

// ---- Options

TEST_F(SettingsPopupsTest, EveryOpeningStartsOnTheOptionsPageAndTheLanguageButtonTogglesTheLanguagePage) {
  // Page 0 is the language page, 1 the options page and 2 the other page, as the taps below show.
  PopupOption& popup = Open<PopupOption>();
  auto shownPages = [&] {
    // Collecting every visible index means a comparison with {1} also proves that the other four
    // pages are hidden.
    std::vector<int> shown;
    for (std::size_t i = 0; i < popup.optionObjs.size(); ++i)
      if (On(popup.optionObjs[i])) shown.push_back(static_cast<int>(i));
    return shown;
  };
  ASSERT_EQ(popup.optionObjs.size(), 5u);
  EXPECT_EQ(popup.curType, static_cast<int>(PopupOption::OPTION_TYPE::OPTION));
  EXPECT_EQ(shownPages(), std::vector<int>{1});
  EXPECT_EQ(TextOf(popup.TitleText), "<str_popup_option_title>");

  ASSERT_TRUE(h.Tap(*popup.LangBtn));
  EXPECT_EQ(popup.curType, static_cast<int>(PopupOption::OPTION_TYPE::LANG));
  EXPECT_EQ(shownPages(), std::vector<int>{0});
  EXPECT_FALSE(On(popup.optionPanel));
  EXPECT_EQ(TextOf(popup.TitleText), "<str_popup_option_button_language>");

  // The other page keeps the title it had; the language button leads back from it.
  popup.OnClickOther();
  EXPECT_EQ(shownPages(), std::vector<int>{2});
  EXPECT_EQ(TextOf(popup.TitleText), "<str_popup_option_button_language>");
  ASSERT_TRUE(h.Tap(*popup.LangBtn));
  EXPECT_EQ(shownPages(), std::vector<int>{1});
  EXPECT_TRUE(On(popup.optionPanel));

  // Left on the language page, the popup still opens on the options page next time.
  ASSERT_TRUE(h.Tap(*popup.LangBtn));
  // The page is set by hand and applied through SetOptionPage, which leaves a title and a page
  // that the next opening has to replace.
  popup.curType = static_cast<int>(PopupOption::OPTION_TYPE::SAVE);
  popup.SetOptionPage();
  EXPECT_EQ(TextOf(popup.TitleText), "<str_title_popup_save>");
  // The qualified name runs the base version even if PopupOption overrides Hide, so the popup
  // closes straight from the save page without passing through the options page.
  popup.UIBase::Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Closed<PopupOption>(); }, 2));
  PopupOption& again = Open<PopupOption>();
  // The same address shows that the second opening reuses the object, so the state left above
  // really was carried into it.
  EXPECT_EQ(&again, &popup) << "cached";
  EXPECT_EQ(shownPages(), std::vector<int>{1});
  EXPECT_EQ(TextOf(popup.TitleText), "<str_popup_option_title>");
}

TEST_F(SettingsPopupsTest, APickedLanguageIsMarkedAtOnceButTheTextsChangeOnlyWhenTheLanguagePageIsLeft) {
  auto row = std::make_shared<Kestovar::LocalizeData>();
  row->idx("str_greeting");
  row->en("Hello");
  row->ko("안녕하세요");
  row->ja("こんにちは");
  row->tw("你好");
  AddRow<Kestovar::Localize>(row, "str_greeting");
  // Set before the label is created, so its first text is the Korean one, which the later checks
  // expect to stay until the page is left.
  user().Language = Language::ko;
  auto labelObject = engine::GameObject::CreateUI("Greeting", &uiRoot->transform());
  labelObject->AddComponent<engine::ui::Text>();
  labelObject->AddComponent<LocalizeString>().keyLocalize = "str_greeting";
  CountingRefresher refresher;
  // The UI system is handed a pointer to a local object, so it must be removed again before the
  // test returns.
  ui().AddLocalizeRefresh(&refresher);
  h.Step();
  const auto* label = labelObject->GetComponent<engine::ui::Text>();
  ASSERT_EQ(label->text(), "안녕하세요");

  PopupOption& popup = Open<PopupOption>();
  ASSERT_EQ(popup.langBtns.size(), 4u);
  // Two separate blank sprites are enough, because the checks below compare pointers and not
  // pictures.
  popup.normalLangSprite = std::make_shared<engine::Sprite>();
  popup.selectLangSprite = std::make_shared<engine::Sprite>();
  ASSERT_TRUE(h.Tap(*popup.LangBtn));
  h.Step(2);
  // Button 1 stands for Korean, 2 for Japanese and 0 for English, as the languages set and read in
  // this test show.
  EXPECT_EQ(StateOf(*popup.langBtns[1]), "Selected") << "the player's language is marked on the page";

  ASSERT_TRUE(h.Tap(*popup.langBtns[2]->btn));
  // The stored language changes at the tap, while the label and the refresh count below stay as
  // they were; choosing and applying are separate steps.
  EXPECT_EQ(user().Language, Language::ja);
  for (std::size_t i = 0; i < popup.langBtns.size(); ++i) {
    SCOPED_TRACE(i);
    optionbtn& button = *popup.langBtns[i];
    // Just the picked button, index 2, may carry the selected sprite, on both of its images; the
    // other three must have gone back to the normal one, including Korean at index 1.
    const auto& picture = i == 2 ? popup.selectLangSprite : popup.normalLangSprite;
    EXPECT_EQ(button.Presentimage->sprite(), picture);
    EXPECT_EQ(button.Childimage->sprite(), picture);
  }
  // The sprites change with the tap, but the animators need a few frames to reach their new state.
  h.Step(3);
  for (std::size_t i = 0; i < popup.langBtns.size(); ++i)
    EXPECT_EQ(StateOf(*popup.langBtns[i]), i == 2 ? "Selected" : "Normal") << i;
  EXPECT_EQ(label->text(), "안녕하세요") << "not before the page is left";
  EXPECT_EQ(refresher.count, 0);

  // The first close leaves the language page, refreshed; the second closes the popup.
  ui().ClosePopupBackBtn();
  // Read without a step in between, so the text must change within the close call itself.
  EXPECT_EQ(label->text(), "こんにちは");
  EXPECT_EQ(refresher.count, 1);
  h.Step(2);
  EXPECT_NE(Shown<PopupOption>(), nullptr);
  EXPECT_EQ(popup.curType, static_cast<int>(PopupOption::OPTION_TYPE::OPTION));
  EXPECT_TRUE(On(popup.optionPanel));
  EXPECT_TRUE(On(popup.optionObjs[1]));
  ASSERT_TRUE(h.Tap(*popup.closeBtn));
  EXPECT_TRUE(h.StepUntil([&] { return Closed<PopupOption>(); }, 2));
  EXPECT_EQ(refresher.count, 1) << "closing from the options page refreshes nothing";

  // The dim closes the same way, through the language page first.
  PopupOption& third = Open<PopupOption>();
  ASSERT_TRUE(h.Tap(*third.LangBtn));
  ASSERT_TRUE(h.Tap(*third.langBtns[0]->btn));
  // Raises the dim's click directly. English was picked just before, so the label has to read
  // "Hello" as soon as the call returns.
  third.DimCloseBtn->onClick.Invoke();
  EXPECT_EQ(label->text(), "Hello");
  h.Step(2);
  EXPECT_NE(Shown<PopupOption>(), nullptr);
  // `refresher` is about to go out of scope, and the UI system must not keep a pointer to it.
  ui().RemoveLocalizeRefresh(&refresher);
}

TEST_F(SettingsPopupsTest, TheSwitchesTakeTheStoredOptionsWithoutActingOnThem) {
  // All three stored values are set against what the switches would leave alone: sound and effects
  // off, low graphics on. Opening the popup has to copy them into the switches without running
  // their handlers.
  user().Bgm = false;
  user().Effect = false;
  user().SlowGraphic = true;
  // 45 is neither 30 nor 60, the two rates the low-graphics switch sets, so either one would show
  // that its handler had run.
  engine::Application::targetFrameRate(45);
  PopupOption& popup = Open<PopupOption>();
  EXPECT_FALSE(popup.BgmBtn->isOn());
  EXPECT_FALSE(popup.EffectBtn->isOn());
  EXPECT_TRUE(popup.SlowGraphicBtn->isOn());
  EXPECT_EQ(engine::Application::targetFrameRate(), 45) << "the low-graphics switch did not act";
  // The stored effects option is off, yet the player is still on, because only a tap passes the
  // option on to it.
  EXPECT_TRUE(sound->soundon) << "the effects switch did not act";
}

TEST_F(SettingsPopupsTest, TheSwitchesChangeTheOptionsTheSoundAndTheFrameRate) {
  auto music = engine::GameObject::Create("Music");
  // The sound player gets a real source here, since the music switch shows its effect through that
  // source's mute flag.
  sound->BGMSource = &music->AddComponent<engine::AudioSource>();
  // A known start, so the first tap on each switch turns music and effects off and low graphics
  // on.
  user().Bgm = true;
  user().Effect = true;
  user().SlowGraphic = false;
  PopupOption& popup = Open<PopupOption>();

  ASSERT_TRUE(h.Tap(*popup.BgmBtn));
  EXPECT_FALSE(user().Bgm);
  EXPECT_TRUE(sound->BGMSource->mute);
  ASSERT_TRUE(h.Tap(*popup.BgmBtn));
  EXPECT_TRUE(user().Bgm);
  EXPECT_FALSE(sound->BGMSource->mute);

  ASSERT_TRUE(h.Tap(*popup.EffectBtn));
  EXPECT_FALSE(user().Effect);
  EXPECT_FALSE(sound->soundon);

  ASSERT_TRUE(h.Tap(*popup.SlowGraphicBtn));
  EXPECT_TRUE(user().SlowGraphic);
  // Low graphics runs at 30 frames a second, and the second tap must bring back 60.
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  ASSERT_TRUE(h.Tap(*popup.SlowGraphicBtn));
  EXPECT_FALSE(user().SlowGraphic);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(SettingsPopupsTest, TheDataButtonOpensTheCloudSavePopup) {
  PopupOption& popup = Open<PopupOption>();
  ASSERT_TRUE(h.Tap(*popup.SaveDtBtn));
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupDataSave>() != nullptr; }, 3));
  EXPECT_EQ(Errors(), 0);
}

// ---- Review

struct ReviewCase {
  const char* name;
  bool infoObtained;
  bool launchSucceeds;
  int launches;
  bool storePage;
};

class ReviewTest : public SettingsPopupsTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewTest, TheButtonStartsTheReviewAndHidesThePopupInTheSameStep) {
  const ReviewCase& c = GetParam();
  sdk::testing::ScriptedSdk sdk;
  sdk.Install();
  // Sets the result each launch gives unless scripted otherwise, which is what separates
  // LaunchFails from InfoObtained.
  sdk.review().launches.SetDefault(c.launchSucceeds);
  ::PluginSystem& plugins = root->PluginSystem();
  PluginSystem::googleStoreURL = "https://store.example/yuvantra";
  // The plugin system outlives this local SDK, so the pointer has to be cleared again at the end
  // of the test.
  plugins._reviewManager = &sdk.review();
  if (c.infoObtained) plugins._playReviewInfo = sdk::ReviewInfo{7};
  // The list of opened addresses is shared by the whole process, so the test compares its growth
  // and not its size.
  const std::size_t urls = engine::Application::openedUrls().size();

  PopupReview& popup = Open<PopupReview>();
  EXPECT_EQ(TextOf(popup.descText), "<str_popup_desc_review>");
  ASSERT_TRUE(h.Tap(*popup.ReviewBtn));
  EXPECT_NE(popup.showPhase(), Phase::Shown) << "hiding in the same step";
  h.StepSeconds(1);
  EXPECT_TRUE(Closed<PopupReview>());
  // With review info the flow is launched once, even if it then fails; without info it is not
  // launched at all.
  EXPECT_EQ(sdk.review().CountCalls("LaunchReviewFlow"), c.launches);
  const auto& opened = engine::Application::openedUrls();
  // A failed launch or missing info falls back to the store page: with 2 addresses opened earlier,
  // those cases end at 3 and a successful launch stays at 2.
  EXPECT_EQ(opened.size(), urls + (c.storePage ? 1 : 0));
  if (c.storePage) {
    EXPECT_EQ(opened.back(), "https://store.example/yuvantra");
  }
  // The store address is static, so it is cleared for the tests that follow.
  PluginSystem::googleStoreURL.clear();
  plugins._reviewManager = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Flows, ReviewTest,
                         ::testing::Values(ReviewCase{"InfoObtained", true, true, 1, false},
                                           ReviewCase{"LaunchFails", true, false, 1, true},
                                           ReviewCase{"NoInfo", false, true, 0, true}),
                         [](const ::testing::TestParamInfo<ReviewCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(SettingsPopupsTest, TheReviewTextIsSetAtEachShowAndTheCloseButtonReviewsNothing) {
  PluginSystem::googleStoreURL = "https://store.example/yuvantra";
  const std::size_t urls = engine::Application::openedUrls().size();
  PopupReview& popup = Open<PopupReview>();
  // Overwrites the text so that the next show has to set it again. `popup` stays usable for the
  // check because the closed popup is cached and reopened.
  popup.descText->text("stale");
  ASSERT_TRUE(h.Tap(*popup.closeBtn));
  ASSERT_TRUE(h.StepUntil([&] { return Closed<PopupReview>(); }, 2));
  EXPECT_EQ(engine::Application::openedUrls().size(), urls);
  Open<PopupReview>();
  EXPECT_EQ(TextOf(popup.descText), "<str_popup_desc_review>");
  PluginSystem::googleStoreURL.clear();
}

// ---- Menu

TEST_F(SettingsPopupsTest, TheMenuOffersItsShowcaseOnlyInTheMainGameAndOpensTheOptions) {
  // Built directly under the UI root and not opened through the UI system, so the count of open
  // popups below stays 0 while the menu is visible.
  PopupMenu& menu = PopupMenu::Build(*uiRoot);
  EXPECT_FALSE(menu.gameObject().activeSelf()) << "hidden until Set";
  for (GameType type : {GameType::Main, GameType::Tutorial, GameType::Event, GameType::None}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The showcase button is decided in Set() from the root's current game type, so the type has
    // to be assigned first.
    root->CurGameType = type;
    menu.Set();
    EXPECT_TRUE(menu.gameObject().activeSelf());
    EXPECT_TRUE(On(menu.Btns));
    EXPECT_EQ(menu.ShowCase_btn->gameObject().activeSelf(), type == GameType::Main);
  }
  root->CurGameType = GameType::Main;
  menu.Set();
  h.Step();
  for (auto* button : {menu.Exchange_btn.get(), menu.Candidates_btn.get(), menu.ShowCase_btn.get()})
    EXPECT_TRUE(h.Tap(*button));
  h.Step(3);
  EXPECT_EQ(ui().GetOpenPopupCount(), 0) << "the other three buttons do nothing";
  ASSERT_TRUE(h.Tap(*menu.Close_btn));
  EXPECT_FALSE(menu.gameObject().activeSelf());
  // The close button has hidden the menu, so it must be set again before the settings button can
  // be tapped.
  menu.Set();
  h.Step();
  ASSERT_TRUE(h.Tap(*menu.Setting_btn));
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupOption>() != nullptr; }, 3));
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
