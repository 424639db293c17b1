/*
 * Runs the first intro from its opening cut to one of two endings. Entering a cut updates the
 * count, and the last cut also starts a timer that ends the page. All normal endings meet in Hide,
 * which runs the close event before the page goes. A confirmed skip drops that event first, marks
 * the skip for PageIntro and starts a fade whose callback changes the game type.
 */
#include "screens/PageIntroFirst.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Loading.h"
#include "screens/PopupDimFadeInOut.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

bool PageIntroFirst::SkipIntro = false;

void PageIntroFirst::Init(std::function<void()> onClose) {
  onCloseEvent = std::move(onClose);
}

void PageIntroFirst::OnEnable() {
  // Lets a page that is enabled again end again.
  ending_ = false;
  IntroPage::OnEnable();
}

void PageIntroFirst::Hide() {
  // The end button, the last cut's tap and the automatic end can all come: the page ends once.
  if (ending_) return;
  // Set before the close event runs, so a Hide called from inside that event returns at once.
  ending_ = true;
  InvokeOnce(onCloseEvent);
  IntroPage::Hide();
  if (GameRoot* root = GameRoot::Instance())
    if (Loading* loading = root->Loading.get()) loading->ShowBlack();
}

void PageIntroFirst::EndIntro() {
  Hide();
}

void PageIntroFirst::OnCutEntered(const engine::StateInfo& state) {
  static constexpr const char* kCuts[] = {"Intro_01", "Intro_02", "Intro_03", "Intro_04"};
  for (int i = 0; i < 4; ++i)
    if (state.IsName(kCuts[i])) {
      cnt = i + 1;
      return;
    }
  if (!state.IsName("Intro_05")) return;
  cnt = 5;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PageIntroFirst> self(this);
  // The timer belongs to GameRoot and can outlast the page, hence the Ref. A skip button that has
  // been switched off by then also stops the automatic end.
  root->WaitTimeAndCallback(AutoEndDelay, [self] {
    if (self && self->SkipBtn && self->SkipBtn->gameObject().activeSelf()) self->Hide();
  });
}

void PageIntroFirst::OnSkipConfirmed() {
  // Must come before the Hide below, which would otherwise run the opener's follow-up alongside
  // the change to the main game.
  onCloseEvent = nullptr;
  // For the whole run; a new engine (the next test) starts without it.
  static bool resetRegistered = false;
  // Reset handlers are registered with the engine, so repeated skips must not add another one each
  // time.
  if (!resetRegistered) {
    resetRegistered = true;
    engine::Engine::OnReset([] { SkipIntro = false; });
  }
  SkipIntro = true;
  if (GameRoot* root = GameRoot::Instance()) {
    engine::Ref<GameRoot> game(root);
    root->UISystem().OpenUI<PopupDimFadeInOut>([game](PopupDimFadeInOut& fade) {
      fade.Init(
          [game] {
            if (game) game->ChangeGameType(GameType::Main);
          },
          true);
    });
  }
  Hide();
}

void PageIntroFirst::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageIntroFirst",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageIntroFirst>();
        BuildIntro(root, page, {"Intro_01", "Intro_02", "Intro_03", "Intro_04", "Intro_05"},
                   {"Intro_Cut_01", "Intro_Cut_02", "Intro_Cut_03", "Intro_Cut_04", "Intro_Cut_05"}, "", "",
                   "Intro_05");
        // The first cut carries the game's emblem and name.
        engine::GameObject* first =
            page.introAni ? &page.introAni->transform().GetChild(0)->gameObject() : nullptr;
        Kestovar::Config* config = Kestovar::Config::Instance();
        if (first && config) {
          engine::ui::Image& mark = Kestovar::SharedPopups::AddImage(*first, "Emblem", {0, -420}, {240, 240});
          mark.raycastTarget = false;
          mark.sprite(config->GetEmblemImg("Emblem_Game"));
          page.emblem = &mark;
          engine::ui::Text& title =
              Kestovar::SharedPopups::AddText(*first, "Title", {0, -620}, {1000, 140}, 110);
          title.text("Yuvantra");
          title.raycastTarget = false;
        }
      },
      true);
}
