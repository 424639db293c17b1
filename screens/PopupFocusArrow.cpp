/*
 * Pins arrows over village targets and closes at the next touch of the village camera. Showing an
 * arrow places it, starts a routine that rewrites its position each frame, and puts one touch
 * listener on the camera for the whole popup; the overload for several targets first copies arrow
 * 0 until there are enough. The lists arrow and holds_ share their index, while arrowObjArr is a
 * flat list of the arrows' children. A tutorial switches those children, so whether an arrow
 * itself is in use stays untouched.
 */
#include "screens/PopupFocusArrow.h"

#include <string>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace {

PanAndZoom* VillageCamera() {
  GameRoot* root = GameRoot::Instance();
  ::InGameSystem* modes = root ? root->Find<::InGameSystem>() : nullptr;
  InGameMode* mode = modes ? modes->CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

}  // namespace

void PopupFocusArrow::Awake() {
  UIBase::Awake();
  for (const auto& a : arrow)
    if (auto* t = a.get()) CollectChildren(*t);
}

void PopupFocusArrow::CollectChildren(engine::Transform& arrowTransform) {
  // Takes direct children only and not the arrow itself. Call it once for each arrow, or its
  // children are listed twice.
  for (int i = 0; i < arrowTransform.childCount(); ++i)
    arrowObjArr.emplace_back(&arrowTransform.GetChild(i)->gameObject());
}

void PopupFocusArrow::ShowQuestFocusArrow(engine::Transform* tr, float addY, int arrowIdx) {
  if (arrowIdx < 0 || arrowIdx >= static_cast<int>(arrow.size()) || !arrow[arrowIdx]) {
    KvLog::LogError("PopupFocusArrow: there is no arrow " + std::to_string(arrowIdx) + " of " +
                    std::to_string(arrow.size()));
    return;
  }
  if (!tr) {
    KvLog::LogWarning("PopupFocusArrow: no target for arrow " + std::to_string(arrowIdx));
    return;
  }
  const engine::Vector3 at = tr->position();
  // The position is read once, so the arrow does not follow a target that moves. A target at (3,
  // 2, 5) with addY 1.5 gives (3, 3.5, 0).
  target = {at.x, at.y + addY, 0};
  engine::Transform& shown = *arrow[arrowIdx];
  shown.gameObject().SetActive(true);
  shown.position(target);
  shown.localScale({1, 1, 1});

  // Three targets still make one listener. If there is no camera yet, addEvent stays false and the
  // next call tries again.
  if (!addEvent) {
    if (PanAndZoom* camera = VillageCamera()) {
      engine::Ref<PopupFocusArrow> self(this);
      touchListener_ = camera->onStartEveryTouch.AddListener([self] {
        if (self) self->OnClick();
      });
      touchCamera_ = camera;
      addEvent = true;
    }
  }

  if (holds_.size() < arrow.size()) holds_.resize(arrow.size());
  // The old routine has to stop first, or two of them would pull the arrow to different places
  // each frame.
  StopCoroutine(holds_[arrowIdx]);
  if (gameObject().activeInHierarchy()) holds_[arrowIdx] = StartCoroutine(HoldArrow(arrowIdx, target));

  // Every arrow shown passes here; clearing first leaves one tutorial subscription rather than one
  // per target.
  disposables.Clear();
  GameRoot* root = GameRoot::Instance();
  if (::TutorialSystem* tutorial = root ? root->Find<::TutorialSystem>() : nullptr) {
    engine::Ref<PopupFocusArrow> self(this);
    disposables.Add(tutorial->IsActiveTutoProperty.Subscribe([self](bool active) {
      if (self) self->OnChangeTuto(active);
    }));
  }
}

void PopupFocusArrow::ShowQuestFocusArrow(const std::vector<engine::Transform*>& targets, float addY) {
  if (arrow.empty() || !arrow.front()) {
    KvLog::LogError("PopupFocusArrow: no arrow to copy");
    return;
  }
  // As many arrows as targets: each target gets its own.
  engine::Transform& first = *arrow.front();
  // The list grows but does not shrink: with three arrows and one target, the other two are
  // switched off below and kept for later.
  while (arrow.size() < targets.size()) {
    engine::Ref<engine::GameObject> copy = engine::Instantiate(first.gameObject(), first.parent());
    if (!copy) {
      KvLog::LogError("PopupFocusArrow: the arrow cannot be copied");
      // The arrows that exist are still shown; the targets beyond them get none.
      break;
    }
    // Growing the list may move its Refs, but first refers to the Transform itself and stays
    // valid.
    arrow.emplace_back(&copy->transform());
    // Awake has already run, so a copy's children must be added here for a tutorial to hide them.
    CollectChildren(copy->transform());
  }
  for (std::size_t i = 0; i < arrow.size(); ++i) {
    if (i < targets.size()) {
      ShowQuestFocusArrow(targets[i], addY, static_cast<int>(i));
    } else if (auto* a = arrow[i].get()) {
      a->gameObject().SetActive(false);
    }
  }
}

// The position is the routine's own copy, because the target field is overwritten by the next
// arrow shown.
engine::Routine PopupFocusArrow::HoldArrow(int arrowIdx, engine::Vector3 position) {
  // Ends with the popup's object; until then the arrow stays on its target whatever moves it.
  while (true) {
    if (arrowIdx < static_cast<int>(arrow.size()))
      if (auto* a = arrow[arrowIdx].get()) a->position(position);
    co_await engine::NextFrame{};
  }
}

void PopupFocusArrow::OnChangeTuto(bool active) {
  for (const auto& obj : arrowObjArr)
    if (auto* o = obj.get()) o->SetActive(!active);
}

// Can be called again without effect, since the camera Ref is cleared the first time.
void PopupFocusArrow::RemoveTouchHandler() {
  if (PanAndZoom* camera = touchCamera_.get()) camera->onStartEveryTouch.RemoveListener(touchListener_);
  touchCamera_ = nullptr;
  touchListener_ = 0;
  addEvent = false;
}

void PopupFocusArrow::OnClick() {
  // Removed before hiding, so another touch during the hide does not come back here.
  RemoveTouchHandler();
  Hide();
}

void PopupFocusArrow::OnDestroy() {
  RemoveTouchHandler();
  UIBase::OnDestroy();
}

void PopupFocusArrow::OnHideAfter() {
  disposables.Clear();
  UIBase::OnHideAfter();
}

void PopupFocusArrow::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupFocusArrow",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupFocusArrow>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, popup, Kestovar::UIBaseType::Popup, false);
        engine::GameObject& arrows = Kestovar::SharedPopups::AddBox(root, "Arrows", {0, 0}, {0, 0});
        // An arrow: a pointer picture over a shadow; copies are built the same way.
        auto build = [](engine::Transform* parent) {
          auto go = engine::GameObject::CreateUI("Arrow", parent);
          if (auto* rt = go->rectTransform()) rt->sizeDelta({120, 120});
          auto& picture =
              Kestovar::SharedPopups::AddImage(*go, "Pointer", {0, 30}, {96, 120}, {1, 0.85f, 0.2f, 1});
          // The pictures take no taps, so a tap reaches what the arrow points at.
          picture.raycastTarget = false;
          auto& shadow = Kestovar::SharedPopups::AddImage(*go, "Shadow", {0, -40}, {80, 24}, {0, 0, 0, 0.4f});
          shadow.raycastTarget = false;
          return go;
        };
        auto first = build(&arrows.transform());
        first->SetPrototype(build);
        // The template stays hidden until ShowQuestFocusArrow activates it as arrow 0.
        first->SetActive(false);
        popup.arrow.emplace_back(&first->transform());
      },
      true);
}
