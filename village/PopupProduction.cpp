/*
 * Shows a queue of icon-and-text entries over a world object, one per run of the ShowValue
 * animation, and hides once the queue is empty. Init stores the queue and the target, listens to
 * the camera's swipes and starts a wait of 0.5 s. ShowProduction then subscribes to the animator's
 * state updates, so that each finished run calls Play for the next entry, while MoveScreen keeps
 * the value over the target. Hide ends the following at once; the subscription and the value
 * object go in OnHideAfter.
 */
#include "village/PopupProduction.h"

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameProduction.h"
#include "village/ModeCamera.h"
#include "village/PanAndZoom.h"

void PopupProduction::Awake() {
  UIBase::Awake();
  canvas = GetComponent<engine::ui::Canvas>();
}

void PopupProduction::Init(std::deque<Sequence> queue, engine::Transform* worldPos) {
  direction = std::move(queue);
  followTrans = worldPos;
  // A second Init without a Hide between them would otherwise leave the earlier swipe listener in
  // place, because swipeCamera_ is overwritten below and holds one camera only.
  LeaveCamera();
  if (PanAndZoom* camera = Kestovar::ModeCamera::Controller()) {
    engine::Ref<PopupProduction> self(this);
    camera->onSwipe.AddListener(this, [self](engine::Vector2) {
      if (self) self->MoveScreen();
    });
    swipeCamera_ = camera;
  }
  // Each wait keeps the number it was started with. Two quick calls on a new popup take 1 and 2;
  // when the first wait ends it compares 1 with 2 and returns, so the entries start once, from the
  // second queue.
  const std::uint64_t generation = ++initGeneration_;
  auto* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PopupProduction> self(this);
  root->WaitTimeAndCallback(0.5f, [self, generation] {
    // The wait cannot be cancelled: a popup gone, hidden or set up again meanwhile skips it.
    if (!self || self->initGeneration_ != generation || !self->gameObject().activeInHierarchy()) return;
    self->ShowProduction();
    self->MoveScreen();
  });
}

void PopupProduction::ShowProduction() {
  if (engine::GameObject* message = valueMessage.get()) message->SetActive(true);
  // Drops the subscription of an earlier start; with two of them alive, one finished run could
  // take two entries from the queue.
  disposable.Clear();
  engine::anim::Animator* animator = productionAni.get();
  if (auto* observer = animator ? animator->GetComponent<engine::anim::AnimatorStateObserver>() : nullptr) {
    engine::Ref<PopupProduction> self(this);
    disposable.Add(observer->Updated().Subscribe([self](const engine::StateInfo& state) {
      // A normalized time of 1 is one full run of the state. Play rewinds it to 0, so the same run
      // does not count again on the next update.
      if (self && state.IsName("ShowValue") && state.normalizedTime >= 1) self->Play();
    }));
  }
  Play();
}

void PopupProduction::Play() {
  if (direction.empty()) {
    // Cleared before the hide, so that updates arriving while the popup closes do not come back
    // here and hide it again. An empty queue given to Init also ends here, right after the wait.
    disposable.Clear();
    Hide();
    return;
  }
  // Moved out first, because pop_front destroys the element that front refers to.
  Sequence next = std::move(direction.front());
  direction.pop_front();
  if (engine::ui::Image* image = icon.get()) image->sprite(next.icon);
  if (engine::ui::Text* label = value.get()) label->text(next.value);
  // The explicit start time 0 restarts the state even when the animator is still in it from the
  // previous entry.
  if (engine::anim::Animator* animator = productionAni.get()) animator->Play("ShowValue", 0, 0.0f);
  if (engine::tween::TweenAnimation* rotation = rotationAni.get()) {
    if (next.rotation)
      rotation->Play();
    else
      rotation->Kill();
  }
}

void PopupProduction::MoveScreen() {
  engine::Transform* follow = followTrans.get();
  engine::GameObject* message = valueMessage.get();
  // Once Hide has let go of the target, the value stays where it was last placed.
  if (!follow || !message) return;
  message->transform().position(Kestovar::Utility::worldToUISpace(canvas.get(), follow->position()));
}

void PopupProduction::Hide() {
  UIBase::Hide();
  LeaveCamera();
  followTrans.reset();
  ++initGeneration_;
}

void PopupProduction::OnHideAfter() {
  disposable.Clear();
  if (engine::GameObject* message = valueMessage.get()) message->SetActive(false);
  UIBase::OnHideAfter();
}

void PopupProduction::OnDestroy() {
  LeaveCamera();
  disposable.Clear();
}

// Can be called repeatedly: the reference is empty after the first call, and a camera that is
// already gone is skipped.
void PopupProduction::LeaveCamera() {
  if (PanAndZoom* camera = swipeCamera_.get()) camera->onSwipe.RemoveListener(this);
  swipeCamera_.reset();
}

void PopupProduction::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupProduction",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupProduction>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, popup, Kestovar::UIBaseType::Popup);
        // The screen's show brings in its direct children: the value sits one level down, hidden
        // until the entries start.
        engine::GameObject& content = SharedPopups::AddBox(root, "Content", {0, 0}, {0, 0});
        engine::GameObject& message = SharedPopups::AddBox(content, "ValueMessage", {0, 0}, {300, 96});
        popup.valueMessage = &message;
        popup.valueMessageImg = &SharedPopups::AddImage(message, "Back", {0, 0}, {300, 96}, {0, 0, 0, 0.6f});
        auto& iconImage = SharedPopups::AddImage(message, "Icon", {-100, 0}, {72, 72});
        popup.icon = &iconImage;
        popup.value = &SharedPopups::AddText(message, "Value", {36, 0}, {210, 72}, 40);
        auto& animator = message.AddComponent<engine::anim::Animator>();
        animator.controller = InGameProduction::Controller();
        message.AddComponent<engine::anim::AnimatorStateObserver>();
        popup.productionAni = &animator;
        auto& spin = iconImage.gameObject().AddComponent<engine::tween::TweenAnimation>();
        spin.type = engine::tween::TweenAnimation::Type::LocalRotate;
        // A quarter turn per loop, each loop going on from where the last ended.
        spin.endValueV3 = {0, 0, -90};
        // Four loops of 0.25 s make one full turn a second. With loops at -1 the spin has no end
        // of its own; Play stops it at the next entry without rotation.
        spin.duration = 0.25f;
        spin.loops = -1;
        spin.loopType = engine::tween::LoopType::Incremental;
        spin.ease = engine::tween::Ease::Linear;
        spin.autoPlay = false;
        spin.autoKill = false;
        popup.rotationAni = &spin;
        message.SetActive(false);
      },
      true);
}
