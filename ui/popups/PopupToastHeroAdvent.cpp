/*
 * Plays a timed toast for a hero and then passes on to the hero's reward toast. Init fills in the
 * name and picture, restarts the animator and subscribes to its states; from there the animation
 * drives the rest. Leaving "Hide" opens PopupToastHeroReward, and entering "HideAfter" hides this
 * toast. The subscriptions live in animDisposables, which is emptied before a new pair is made, on
 * hiding and on destruction, so that one showing does not react for another.
 */
#include "ui/popups/PopupToastHeroAdvent.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupToastHeroReward.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

namespace Kestovar {

std::shared_ptr<const engine::anim::AnimatorController> PopupToastHeroAdvent::Controller() {
  // Built on the first call and then shared between toasts, which the const type allows.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      ToastAnimator::ShowHide("HeroAdvent", kShowLength, kHideLength);
  return controller;
}

void PopupToastHeroAdvent::BuildTemplate(engine::GameObject& root) {
  auto& toast = root.AddComponent<PopupToastHeroAdvent>();
  // The toast runs its own animation (Init), so the base shows it at once.
  PopupTemplateBuilder::BuildScreen(root, toast, UIBaseType::Top, false);
  ToastAnimator::Add(root, Controller());
  // Init looks this observer up; without it no state change would reach the toast and it would not
  // hide itself.
  root.AddComponent<engine::anim::AnimatorStateObserver>();
  engine::GameObject& panel = SharedPopups::AddBox(root, "Panel", {0, 150}, {900, 520});
  panel.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.7f});
  toast.typeImage.push_back(&SharedPopups::AddImage(panel, "TypeLeft", {-380, 0}, {40, 440}));
  toast.typeImage.push_back(&SharedPopups::AddImage(panel, "TypeRight", {380, 0}, {40, 440}));
  toast.heroImg = &SharedPopups::AddImage(panel, "HeroImg", {0, 40}, {360, 360});
  toast.nameText = &SharedPopups::AddText(panel, "NameText", {0, -200}, {820, 80}, 40);
}

namespace {

// Takes its arguments by value because they must outlive the Init call that starts it. The toast
// may be destroyed during the wait, hence the check afterwards.
engine::Routine TintAtEndOfFrame(engine::Ref<PopupToastHeroAdvent> toast, int hid) {
  co_await engine::WaitForEndOfFrame{};
  if (!toast) co_return;
  const engine::Color color = ProjectUtility::GetBarracksColor(ProjectUtility::GetHeroProperty(hid));
  for (auto& image : toast->typeImage)
    if (image) image->color(color);
}

}  // namespace

void PopupToastHeroAdvent::Init(int hid) {
  curAnim = GetComponent<engine::anim::Animator>();
  auto heroes = Kestovar::PlayerContext::Table<HeroBasic>();
  heroData = heroes ? heroes->GetData(hid) : nullptr;
  // Without a row only the name and picture are skipped; the animation and its subscriptions are
  // still set up, so the toast still ends.
  if (heroData) {
    if (nameText)
      nameText->text(SharedPopups::Format("str_hero_appear", SharedPopups::Text(heroData->name())));
    if (heroImg) {
      Config* config = Config::Instance();
      heroImg->sprite(config ? config->GetUnitBodyImg(heroData->prefab()) : nullptr);
    }
  } else {
    engine::Debug::LogWarning(engine::Format("PopupToastHeroAdvent: no HeroBasic row {0}", hid));
  }
  if (curAnim) {
    // The "HideAfter" handler switches the animator off, so a reused toast needs it on again
    // before Play; the time of 0 restarts "Show" from its beginning.
    curAnim->enabled(true);
    curAnim->Play("Show", -1, 0.0f);
  }
  animDisposables.Clear();
  if (auto* observer = GetComponent<engine::anim::AnimatorStateObserver>()) {
    engine::Ref<PopupToastHeroAdvent> self(this);
    observer->Entered()
        .Subscribe([self](const engine::StateInfo& state) {
          if (!self || !state.IsName("HideAfter")) return;
          if (self->curAnim) self->curAnim->enabled(false);
          self->Hide();
        })
        .AddTo(animDisposables);
    observer->Exited()
        .Subscribe([self, hid](const engine::StateInfo& state) {
          if (!self || !state.IsName("Hide")) return;
          if (UISystem* ui = self->Manager())
            ui->OpenUI<PopupToastHeroReward>([hid](PopupToastHeroReward& card) { card.Init(hid); });
        })
        .AddTo(animDisposables);
  }
  // The coroutine needs an active object to run on, so an inactive toast keeps its present bar
  // colours.
  if (gameObject().activeInHierarchy())
    StartCoroutine(TintAtEndOfFrame(engine::Ref<PopupToastHeroAdvent>(this), hid));
}

void PopupToastHeroAdvent::OnHideAfter() {
  animDisposables.Clear();
  UIBase::OnHideAfter();
}

void PopupToastHeroAdvent::OnDestroy() {
  animDisposables.Clear();
}

}  // namespace Kestovar
