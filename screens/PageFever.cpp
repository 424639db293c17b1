/*
 * Handles one drag gesture: the dust follows the pointer, and the release decides whether OnDelete
 * runs. OnEnable resets the gesture's state; from then on Update follows the held pointer and
 * keeps InDust up to date. The release sets disable, after which Update only counts timeDelta
 * until it calls Hide. OnDelete has to be set before the release to have an effect on it.
 * RegisterAssets builds the template and fills the refs the rest works on.
 */
#include "screens/PageFever.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.get()) o->SetActive(shown);
}

// The pointer's screen point in the page's own space, so the dust sits under the finger whatever
// the canvas scale.
void FollowPointer(const engine::Ref<engine::GameObject>& object, PageFever& page) {
  auto* o = object.get();
  auto* rect = page.gameObject().rectTransform();
  if (!o || !rect) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  engine::ui::Canvas* own = page.canvas();
  // An overlay canvas is converted without a camera, so null is passed; the other render modes
  // need the canvas's own camera to bring the screen point onto the page.
  const engine::Camera* camera =
      own && own->renderMode() != engine::ui::RenderMode::ScreenSpaceOverlay ? own->worldCamera() : nullptr;
  engine::Vector2 local;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {pointer.x, pointer.y},
                                                                            camera, local))
    return;
  o->transform().position(rect->TransformPoint(engine::Vector3{local.x, local.y, 0}));
}

}  // namespace

// The flag outlives one opening: OnEnable reads it to choose whether the dust starts hidden, and a
// call on an open page changes the dust at once.
void PageFever::TutorialMode(bool value) {
  SetShown(dust, !value);
  tutorialMode = value;
}

void PageFever::OnEnable() {
  UIBase::OnEnable();
  // A cached page starts each opening afresh: the last drop's end must not close this one.
  FollowPointer(dust, *this);
  SetShown(dust, !tutorialMode);
  SetShown(Collector, false);
  InDust = false;
  disable = false;
  timeDelta = 0;
}

void PageFever::CustomSortingOrder() {
  if (auto* own = canvas()) own->sortingOrder(SortingOrder);
}

void PageFever::Update() {
  if (disable) {
    // The test comes before the count. With HideTime 0.3 and frames of 0.125 seconds, timeDelta
    // goes 0.125, 0.25, 0.375 and the fourth frame after the release calls Hide. The phase check
    // keeps later frames from calling it again during the hide.
    if (timeDelta > HideTime) {
      if (showPhase() != ShowPhase::Hiding && showPhase() != ShowPhase::Hidden) Hide();
      return;
    }
    timeDelta += engine::Time::deltaTime();
    return;
  }
  // In the tutorial the dust shows only once the finger is down.
  if (tutorialMode && engine::Input::GetMouseButtonDown(0)) SetShown(dust, true);
  if (engine::Input::GetMouseButton(0)) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const auto* zone = CollectorRect.get();
    const bool inside = zone && engine::ui::RectTransformUtility::RectangleContainsScreenPoint(
                                    *zone, {pointer.x, pointer.y}, nullptr);
    if (inside) {
      // The animation starts on entry, not on every frame inside, and again after the pointer has
      // left and come back.
      if (!InDust)
        if (auto* animator = CollectorAni.get()) animator->Play("ScaleShow", 0, 0.0f);
      InDust = true;
    } else {
      InDust = false;
    }
    FollowPointer(dust, *this);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    disable = true;
    // The button no longer counts as held on the release frame, so InDust still tells where the
    // pointer was on the last held frame.
    if (InDust && OnDelete) {
      // Taken out before the call, so the action can't run twice and a listener it sets itself
      // isn't cleared afterwards.
      auto action = std::move(OnDelete);
      OnDelete = nullptr;
      action();
    }
    SetShown(dust, false);
    SetShown(Collector, true);
  }
}

void PageFever::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageFever",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageFever>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
        using Kestovar::SharedPopups;
        // The gesture's objects sit under one holder: the screen's show turns its direct children on.
        engine::GameObject& holder = SharedPopups::AddBox(root, "Gesture", {0, 0}, {0, 0});
        // The drop zone where the dragged dust is collected.
        auto& zone =
            SharedPopups::AddImage(holder, "CollectorRect", {0, -500}, {320, 320}, {1, 0.85f, 0.3f, 0.5f});
        page.CollectorRect = zone.gameObject().rectTransform();
        auto& animator = zone.gameObject().AddComponent<engine::anim::Animator>();
        // Built once and shared by every page made from this template.
        static const auto controller =
            engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
              auto clip = std::make_shared<engine::AnimationClip>();
              clip->name = "Collector_ScaleShow";
              clip->length = 0.25f;
              b.Clip(clip);
              b.State("Idle", "").State("ScaleShow", "Collector_ScaleShow");
              b.Default("Idle");
              b.Transition("ScaleShow", "Idle", 1.0f);
            });
        animator.controller = controller;
        animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
        page.CollectorAni = &animator;
        auto& collector =
            SharedPopups::AddImage(holder, "Collector", {0, -500}, {200, 200}, {1, 0.9f, 0.5f, 1});
        collector.raycastTarget = false;
        page.Collector = &collector.gameObject();
        // Being under the holder, it stays off when the screen is shown, until a release turns it
        // on.
        collector.gameObject().SetActive(false);
        auto& mote = SharedPopups::AddImage(holder, "dust", {0, 0}, {120, 120}, {0.9f, 0.8f, 1, 1});
        mote.raycastTarget = false;
        page.dust = &mote.gameObject();
      },
      true);
}
