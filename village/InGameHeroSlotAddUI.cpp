/*
 * Passes taps on to whatever OnClickEvent holds and keeps the button's look and arrow matched to
 * the last SetAni call. The look changes at once, but the arrow may have to wait for a tutorial to
 * end. That wait lives in a small shared record, owned by the handler given to the tutorial system
 * and only watched from here, so it can be altered or cancelled after the handler has been
 * registered.
 */
#include "village/InGameHeroSlotAddUI.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/WidgetLooks.h"

void InGameHeroSlotAddUI::Awake() {
  if (engine::ui::Button* button = btn.get()) {
    engine::Ref<InGameHeroSlotAddUI> self(this);
    // OnClickEvent is read at the moment of the tap, so it may be set or replaced long after
    // Awake, and a tap while it is empty does nothing.
    button->onClick.AddListener([self] {
      InGameHeroSlotAddUI* widget = self.get();
      if (widget && widget->OnClickEvent) widget->OnClickEvent();
    });
  }
}

void InGameHeroSlotAddUI::OnEnable() {
  engine::anim::Animator* animator = anim.get();
  // Plays the state directly instead of setting a trigger. Before the first SetAni there is no
  // look to restore.
  if (animator && look_ != 0) animator->Play(look_ == 1 ? "Normal" : "Disabled", 0, 0);
}

void InGameHeroSlotAddUI::OnDestroy() {
  // The tutorial system may still hold the handler, so its record is marked instead.
  if (auto pending = pending_.lock()) pending->cancelled = true;
}

void InGameHeroSlotAddUI::SetSlot(engine::Vector3 pos) {
  transform().position(pos);
  gameObject().SetActive(true);
  ShowArrow(false);
}

void InGameHeroSlotAddUI::ShowArrow(bool show) {
  Kestovar::Utility::SetActiveCheck(focusArrow.get(), show);
}

// Calling SetAni(true) and then SetAni(false) during the tutorial leaves one handler, which hides
// the arrow at the end.
void InGameHeroSlotAddUI::SetAni(bool normal) {
  look_ = normal ? 1 : 2;
  if (engine::anim::Animator* animator = anim.get()) animator->SetTrigger(normal ? "Normal" : "Disabled");
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  TutorialSystem& tutorial = root->TutorialSystem();
  // Succeeds only while the handler holding the record exists; afterwards a new wait can be
  // registered.
  auto pending = pending_.lock();
  if (!tutorial.IsActive(kSlotTutorial) && tutorial.IsClearTuto(kSlotTutorial)) {
    // An arrow still waiting for an earlier call's look would overwrite this one.
    if (pending) pending->cancelled = true;
    pending_.reset();
    ShowArrow(normal);
    return;
  }
  // One waiting handler per button: a later call while it waits only changes the look it takes.
  if (pending) {
    pending->normal = normal;
    return;
  }
  pending = std::make_shared<PendingArrow>();
  pending->normal = normal;
  // Stored weakly, so the captured copy in the handler decides how long the record lives.
  pending_ = pending;
  engine::Ref<InGameHeroSlotAddUI> self(this);
  tutorial.AddTutorialEndHandler([self, pending] {
    InGameHeroSlotAddUI* widget = self.get();
    if (!widget || pending->cancelled) return;
    widget->ShowArrow(pending->normal);
  });
}

void InGameHeroSlotAddUI::PlayAni() {
  if (engine::anim::Animator* animator = anim.get()) animator->SetTrigger("Pressed");
}

void InGameHeroSlotAddUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameHeroSlotAddUI",
      [](engine::GameObject& root) {
        auto& widget = root.AddComponent<InGameHeroSlotAddUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 44, 44);
        auto& button = Kestovar::SharedPopups::AddButton(look, "Btn", {0, 0}, {44, 44});
        auto& plate = Kestovar::SharedPopups::AddImage(button.gameObject(), "Plus", {0, 0}, {40, 40});
        // The picture lies over the button and must not catch the taps meant for it.
        plate.raycastTarget = false;
        if (auto* config = Kestovar::Config::Instance())
          plate.sprite(config->GetIngameImg("Ingame_Icon_Plus"));
        widget.btn = &button;
        auto& animator = button.gameObject().AddComponent<engine::anim::Animator>();
        animator.controller = Kestovar::WidgetLooks::ButtonController();
        Kestovar::WidgetLooks::TintWithState(animator, plate);
        widget.anim = &animator;
        auto& arrow = Kestovar::SharedPopups::AddImage(look, "FocusArrow", {0, 48}, {40, 40});
        arrow.raycastTarget = false;
        if (auto* config = Kestovar::Config::Instance())
          arrow.sprite(config->GetIngameImg("Ingame_Arrow_Focus"));
        widget.focusArrow = &arrow.gameObject();
        // The arrow starts hidden; ShowArrow turns it on.
        arrow.gameObject().SetActive(false);
      },
      true);
}
