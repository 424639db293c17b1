/*
 * Points an arrow at the navigator's current target and moves the camera there on a tap. The
 * navigator calls Change whenever its list changes, which stores the target's collider and
 * transform. LateUpdate then decides from these and the camera whether the arrow shows, how it is
 * turned and where it stands. The limits it stands within come from ComputeBounds, started on
 * every enable because they depend on the laid-out page size.
 */
#include "screens/PageNavigator.h"

#include <cmath>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/routine/Routine.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/NavigatorSystem.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace {

// Null when the game root, the mode system or the current mode is absent; callers treat that as
// having no camera.
InGameMode* CurrentMode() {
  GameRoot* root = GameRoot::Instance();
  ::InGameSystem* modes = root ? root->Find<::InGameSystem>() : nullptr;
  return modes ? modes->CurInGame.get() : nullptr;
}

}  // namespace

void PageNavigator::Awake() {
  UIBase::Awake();
  engine::Ref<PageNavigator> self(this);
  if (naviBtn)
    naviBtn->onClick.AddListener([self] {
      if (self) self->GotoNavi();
    });
  // The one change action of the navigator; a new game stage drops it and only a new page sets it again.
  GameRoot* root = GameRoot::Instance();
  if (::NavigatorSystem* navigator = root ? root->Find<::NavigatorSystem>() : nullptr)
    navigator->OnChangeList = [self] {
      if (self) self->Change();
    };
}

void PageNavigator::OnEnable() {
  UIBase::OnEnable();
  StartCoroutine(ComputeBounds());
}

engine::Routine PageNavigator::ComputeBounds() {
  // The page's rectangle is laid out by the end of the frame.
  co_await engine::WaitForEndOfFrame{};
  engine::ui::RectTransform* rt = gameObject().rectTransform();
  const float w = rt ? rt->rect().width : 0;
  const float h = rt ? rt->rect().height : 0;
  // Limits are measured from the page's centre. A page 1000 wide and 2000 high gives x from -300
  // to 300 and y from -600 to 400.
  boundsMinX = 0.2f * w - 0.5f * w;
  boundsMinY = 0.2f * h - 0.5f * h;
  boundsMaxX = 0.5f * w - 0.2f * w;
  // The top keeps a wider margin: the top bar sits there.
  boundsMaxY = 0.5f * h - 0.3f * h;
  SetArrow(false);
}

void PageNavigator::SetArrow(bool shown) {
  // LateUpdate calls this every frame, so SetActive is called only when the state really changes.
  if (auto* arrow = naviRoot.get(); arrow && arrow->activeSelf() != shown) arrow->SetActive(shown);
}

void PageNavigator::Change() {
  GameRoot* root = GameRoot::Instance();
  ::NavigatorSystem* navigator = root ? root->Find<::NavigatorSystem>() : nullptr;
  const auto* first = navigator ? navigator->GetFirstElement() : nullptr;
  if (!first) {
    // Both references are cleared together, since LateUpdate needs the collider for the view test
    // and the transform for the direction.
    targetCollider = nullptr;
    targetTrans = nullptr;
    SetArrow(false);
    return;
  }
  targetCollider = first->collider;
  targetTrans = first->position;
}

void PageNavigator::GotoNavi() {
  engine::Transform* target = targetTrans.get();
  InGameMode* mode = CurrentMode();
  PanAndZoom* camera = mode ? mode->IngameCamera() : nullptr;
  if (!target || !camera) return;
  camera->FocusPosition(target->position(), camera->zoomOutSize);
}

void PageNavigator::LateUpdate() {
  engine::BoxCollider2D* collider = targetCollider.get();
  engine::Transform* target = targetTrans.get();
  InGameMode* mode = CurrentMode();
  engine::Camera* camera = mode ? mode->MainCamera() : nullptr;
  // A target destroyed since it was taken counts as none, as does a missing mode or camera.
  if (!collider || !target || !camera) {
    SetArrow(false);
    return;
  }
  GameRoot* root = GameRoot::Instance();
  if (root && root->IsTutorialActive("")) {
    SetArrow(false);
    return;
  }
  // The view is narrowed for the test only; the camera itself keeps its size.
  const auto planes =
      engine::GeometryUtility::CalculateFrustumPlanes(*camera, camera->orthographicSize * ViewShare);
  // With a camera size of 10 the test uses 7, so a target near the screen's edge already counts as
  // off view. A box that only partly reaches into the narrowed view still counts as seen.
  const bool offView = !engine::GeometryUtility::TestPlanesAABB(planes, collider->bounds());
  SetArrow(offView);
  if (!offView) return;

  const engine::Vector3 to = target->position();
  const engine::Vector3 from = camera->transform().position();
  const float angle = engine::Mathf::Atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg;
  // The picture points up when it is not turned. A target straight above gives 90 + 270 = 360, no
  // visible turn, and one to the right gives 270, a quarter turn clockwise.
  if (auto* picture = bg.get()) picture->transform().eulerAngles({0, 0, angle + 270});

  engine::Vector2 p = Kestovar::Utility::worldToLocalUISpace(root ? root->GetMainCanvasTR() : nullptr, to);
  const engine::Vector2 c{0, 0};
  // Pulled towards the centre along its own line until it stands on the side it went out of.
  if (p.x < c.x && p.x < boundsMinX) {
    // Both coordinates shrink by the same share, which keeps the direction. With a left limit of
    // -300, a target at (-900, 600) gives t = 1/3 and the arrow stands at (-300, 200).
    const float t = engine::Mathf::Clamp01((c.x - boundsMinX) / (c.x - p.x));
    p = {c.x + (p.x - c.x) * t, c.y + (p.y - c.y) * t};
  } else if (p.x > c.x && p.x > boundsMaxX) {
    const float t = engine::Mathf::Clamp01((boundsMaxX - c.x) / (p.x - c.x));
    p = {c.x + (p.x - c.x) * t, c.y + (p.y - c.y) * t};
  }
  // Height has no pull of its own, so a target that is mainly above or below is simply cut off at
  // the limit: (100, 900) becomes (100, 400) when the top limit is 400.
  p.y = engine::Mathf::Clamp(p.y, boundsMinY, boundsMaxY);
  p.x = engine::Mathf::Clamp(p.x, boundsMinX, boundsMaxX);
  if (auto* arrow = naviRoot.get()) arrow->transform().localPosition({p.x, p.y, 0});
}

void PageNavigator::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageNavigator",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageNavigator>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page, false);
        using Kestovar::SharedPopups;
        engine::GameObject& arrow = SharedPopups::AddBox(root, "naviRoot", {0, 0}, {160, 160});
        page.naviRoot = &arrow;
        auto& picture = SharedPopups::AddImage(arrow, "bg", {0, 0}, {140, 140}, {1, 0.8f, 0.2f, 0.9f});
        picture.raycastTarget = false;
        page.bg = &picture;
        auto& mark = SharedPopups::AddImage(arrow, "icon", {0, 0}, {72, 72});
        mark.raycastTarget = false;
        page.icon = &mark;
        page.naviBtn = &SharedPopups::AddButton(arrow, "naviBtn", {0, 0}, {160, 160});
        // Only this child is switched off. The page component sits on the root, so its LateUpdate
        // keeps running and can show the arrow again.
        arrow.SetActive(false);
      },
      true);
}
