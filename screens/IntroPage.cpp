/*
 * Plays an intro as a row of full-screen cuts driven by an animator. BuildIntro makes one child
 * per state, named after it, and a controller that chains the states; CutView then shows the child
 * whose state was entered. Start either jumps to the skip cut or begins tracking, which hands each
 * entered state to OnCutEntered. Taps for the next cut move cnt and play the state of that number,
 * and past the fifth they end the intro through EndIntro. The skip-all button asks in a dialog
 * first.
 */
#include "screens/IntroPage.h"

#include <memory>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Disposable.h"
#include "engine/system/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

namespace Kestovar {

namespace {

// Shows the picture of the cut whose state was entered (the child of the same name) and, on the
// last cut, lets the end button be used: the intro animation's own part of the asset.
class CutView : public engine::StateBehaviour {
 public:
  CutView(std::string endOn, engine::Ref<engine::ui::Button> endBtn)
      : endOn_(std::move(endOn)), endBtn_(std::move(endBtn)) {}
  void OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& state) override {
    engine::Transform& cuts = animator.transform();
    for (int i = 0; i < cuts.childCount(); ++i) {
      engine::GameObject& cut = cuts.GetChild(i)->gameObject();
      // The match is by name, so a cut's object must be called exactly like its state; every other
      // child goes dark.
      cut.SetActive(cut.name() == state.name);
    }
    // This only ever turns the button on; going back to an earlier cut does not lock it again. An
    // empty endOn leaves the button alone.
    if (!endOn_.empty() && state.IsName(endOn_) && endBtn_) endBtn_->interactable(true);
  }

 private:
  std::string endOn_;
  engine::Ref<engine::ui::Button> endBtn_;
};

void Stretch(engine::GameObject& go) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({0, 0});
  }
}

engine::ui::Button& LabelledButton(engine::GameObject& root, const char* name, const char* key,
                                   engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size) {
  engine::ui::Text* label = nullptr;
  engine::ui::Button& button = SharedPopups::AddButton(root, name, at, size, &label);
  if (engine::ui::RectTransform* rt = button.gameObject().rectTransform()) {
    // The one anchor serves as pivot too, so the offset runs from corner to corner: {1, 1} with
    // {-40, -40} puts the button's top right corner 40 inside the root's.
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->pivot(anchor);
    rt->anchoredPosition(at);
  }
  if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = key;
  return button;
}

std::shared_ptr<const engine::anim::AnimatorController> CutController(const std::vector<std::string>& states,
                                                                      const std::string& extraState) {
  return engine::anim::AnimatorController::Build([&](engine::anim::AnimatorController::Builder& b) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "IntroCut";
    clip->length = IntroPage::CutLength;
    b.Clip(clip);
    for (const auto& state : states) b.State(state, "IntroCut");
    // No transition leads to or from the extra state, so it is reached only by playing it by name.
    if (!extraState.empty()) b.State(extraState, "IntroCut");
    if (!states.empty()) b.Default(states.front());
    // Writing i + 1 < size keeps an empty list from wrapping below zero. Three states give two
    // transitions, and the last cut has none to leave by.
    for (size_t i = 0; i + 1 < states.size(); ++i) b.Transition(states[i], states[i + 1], 1.0f);
  });
}

}  // namespace

void IntroPage::Awake() {
  UIBase::Awake();
  engine::Ref<IntroPage> self(this);
  if (SkipBtn)
    SkipBtn->onClick.AddListener([self] {
      if (self) self->OnClickSkipAll();
    });
  if (PageSkipBtn)
    PageSkipBtn->onClick.AddListener([self] {
      if (self) self->OnClickSkip();
    });
  if (EndBtn) {
    EndBtn->onClick.AddListener([self] {
      if (self) self->OnClickEnd();
    });
    // Locked from the start; CutView or SetEndInteractable opens it later.
    EndBtn->interactable(false);
  }
}

void IntroPage::Start() {
  if (StartsSkipped()) {
    // The next taps carry on from here: they ask for Intro_04, then Intro_05, and the third one
    // ends the intro. This path returns before TrackCuts, so no entered state is reported.
    cnt = 3;
    PlayCut("Intro_Skip");
    SetEndInteractable(true);
    return;
  }
  StartCoroutine(TrackCuts());
}

engine::Routine IntroPage::TrackCuts() {
  co_await engine::WaitForEndOfFrame{};
  auto* observer = introAni ? introAni->GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  // Without the observer no cut is tracked: the count moves with the next-cut button only.
  if (!observer) co_return;
  engine::Ref<IntroPage> self(this);
  // The subscription is tied to this page and ends with it.
  observer->Entered()
      .Subscribe([self](const engine::StateInfo& state) {
        if (self) self->OnCutEntered(state);
      })
      .AddTo(*this);
}

void IntroPage::OnClickSkip() {
  if (cnt >= 5) {
    EndIntro();
    if (SkipBtn) SkipBtn->gameObject().SetActive(false);
    return;
  }
  // The count moves even if PlayCut finds no such state, so extra taps still lead to the end. It
  // never passes 5 here, so one digit after the 0 is enough.
  ++cnt;
  PlayCut(engine::Format("Intro_0{0}", cnt));
}

void IntroPage::OnClickSkipAll() {
  UISystem* ui = Manager();
  // A page without a manager of its own falls back on the game root's UI system.
  if (!ui)
    if (GameRoot* root = GameRoot::Instance()) ui = &root->UISystem();
  if (!ui) return;
  engine::Ref<IntroPage> self(this);
  ui->OpenUI<PopupMessage>([self](PopupMessage& popup) {
    // The game stands still while it asks; the dialog animates and takes taps on unscaled time.
    engine::Time::timeScale(0);
    // Time comes back when the dialog hides, not on the confirm, so cancelling restores it as
    // well.
    UIBase::AddHook(popup.OnUIHide, [] { engine::Time::timeScale(1); });
    engine::ui::Canvas* own = self ? self->canvas() : nullptr;
    // The dialog must lie above the intro: a page at order 100 puts it at 110.
    popup.SetCustomOrder(own ? own->sortingOrder() + 10 : SkipDialogOrder);
    popup.Show(
        "", SharedPopups::Text("str_intro_skip_popup_desc"), PopupMessage::Type::TWO_BTN,
        [self] {
          if (self) self->OnSkipConfirmed();
        },
        {}, "str_intro_skip_btn", "str_cancel", true);
  });
}

void IntroPage::OnClickEnd() {
  EndIntro();
  // Skip-all goes with the end, as with the last cut's tap: nothing can end the intro a second time.
  if (SkipBtn) SkipBtn->gameObject().SetActive(false);
}

void IntroPage::SetEndInteractable(bool value) {
  if (EndBtn) EndBtn->interactable(value);
}

void IntroPage::PlayCut(const std::string& state) {
  // The count runs to five on both intros, but the second has three cuts: a count past an intro's
  // cuts leaves the last one standing rather than asking the animator for a state it lacks.
  if (introAni && introAni->HasState(0, state)) introAni->Play(state, 0, 0.0f);
}

void IntroPage::BuildIntro(engine::GameObject& root, IntroPage& page, const std::vector<std::string>& states,
                           const std::vector<std::string>& pictures, const std::string& extraState,
                           const std::string& extraPicture, const std::string& endOn) {
  PopupTemplateBuilder::BuildScreen(root, page, UIBaseType::Page);
  auto back = engine::GameObject::CreateUI("Background", &root.transform());
  Stretch(*back);
  auto& backImage = back->AddComponent<engine::ui::Image>();
  backImage.color({0.08f, 0.09f, 0.13f, 1});

  auto cuts = engine::GameObject::CreateUI("Cuts", &root.transform());
  Stretch(*cuts);
  Config* config = Config::Instance();
  auto addCut = [&](const std::string& state, const std::string& picture) {
    auto cut = engine::GameObject::CreateUI(state, &cuts->transform());
    Stretch(*cut);
    engine::ui::Image& image = SharedPopups::AddImage(*cut, "Picture", {0, 160}, {720, 720});
    image.raycastTarget = false;
    if (config) image.sprite(config->GetCommonImg(picture));
    // Cuts start hidden, and entering a state turns its own on.
    cut->SetActive(false);
  };
  // The picture list may be shorter than the state list; each state still gets its object, or
  // CutView would have nothing to show for it.
  for (size_t i = 0; i < states.size(); ++i) addCut(states[i], i < pictures.size() ? pictures[i] : "");
  if (!extraState.empty()) addCut(extraState, extraPicture);

  // A tap anywhere moves to the next cut; the two buttons lie above it.
  auto next = engine::GameObject::CreateUI("PageSkipBtn", &root.transform());
  Stretch(*next);
  // Fully transparent, yet needed: the button takes its taps through this image.
  next->AddComponent<engine::ui::Image>().color({0, 0, 0, 0});
  page.PageSkipBtn = &next->AddComponent<engine::ui::Button>();
  page.SkipBtn = &LabelledButton(root, "SkipBtn", "str_intro_skip_btn", {1, 1}, {-40, -40}, {240, 96});
  page.EndBtn = &LabelledButton(root, "EndBtn", "str_confirm", {0.5f, 0}, {0, 120}, {360, 120});

  // The animator sits on Cuts because CutView switches all children of the animator's object; on
  // the root it would hide the background and the buttons too.
  auto& animator = cuts->AddComponent<engine::anim::Animator>();
  animator.controller = CutController(states, extraState);
  cuts->AddComponent<engine::anim::AnimatorStateObserver>();
  // CutView copies the button ref, so this has to come after EndBtn is set.
  animator.AddBehaviour(std::make_shared<CutView>(endOn, page.EndBtn));
  page.introAni = &animator;
}

}  // namespace Kestovar
