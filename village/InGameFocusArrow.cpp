#include "village/InGameFocusArrow.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/ModeCamera.h"
#include "village/PanAndZoom.h"

void InGameFocusArrow::Init(engine::Transform* parent, bool hideTuto, float addY, bool oneTouch) {
  SetUp(parent, hideTuto, oneTouch);
  transform().localPosition({0, addY, 0});
}

void InGameFocusArrow::InitMove(engine::Transform* parent, bool hideTuto, float addY, bool oneTouch) {
  SetUp(parent, hideTuto, oneTouch);
  // Pinned on a target that is hidden just now (a page button while a popup closes), the arrow can
  // run no move: it waits at its place, as Init puts it, and stands right when the target shows.
  if (!gameObject().activeInHierarchy()) {
    transform().localPosition({0, addY, 0});
    return;
  }
  StartCoroutine(MoveRoutine(addY));
}

void InGameFocusArrow::SetUp(engine::Transform* parent, bool hideTuto, bool oneTouch) {
  if (!parentOrigin) parentOrigin = transform().parent();
  StopMove();
  gameObject().SetActive(true);
  transform().SetParent(parent, true);
  transform().localScale({1, 1, 1});
  hideTutorial = hideTuto;
  oneTouchArrow = oneTouch;
  // A set-up replaces the earlier one: the arrow never listens to a camera twice.
  LeaveCamera();
  if (oneTouch) {
    if (PanAndZoom* camera = Kestovar::ModeCamera::Controller()) {
      engine::Ref<InGameFocusArrow> self(this);
      camera->onStartEveryTouch.AddListener(this, [self] {
        if (self && !self->markedForDestroy()) self->OnClick();
      });
      touchCamera_ = camera;
    }
  }
  if (hideTuto) {
    disposables.Clear();
    if (auto* root = GameRoot::Instance()) {
      engine::Ref<InGameFocusArrow> self(this);
      disposables.Add(root->TutorialSystem().IsActiveTutoProperty.Subscribe([self](const bool& active) {
        if (self) self->OnChangeTuto(active);
      }));
    }
  }
}

engine::Routine InGameFocusArrow::MoveRoutine(float addY) {
  transform().position(GetCenterPos());
  // The move starts 0.1 s from now, from where the arrow then stands.
  engine::tween::LocalMoveTo(transform(), {0, addY, 0}, 1).SetDelay(0.1f);
  co_await engine::NextFrame{};
  transform().position(GetCenterPos());
}

void InGameFocusArrow::FlipY(float y) {
  transform().localScale({1, y, 1});
}

engine::Vector3 InGameFocusArrow::GetCenterPos() const {
  engine::Camera* camera = Kestovar::ModeCamera::Main();
  const int width = camera ? camera->pixelWidth() : engine::Screen::width();
  const int height = camera ? camera->pixelHeight() : engine::Screen::height();
  return {static_cast<float>(width / 2), static_cast<float>(height / 2), 0};
}

void InGameFocusArrow::OnClick() {
  if (!oneTouchArrow) return;
  StopMove();
  transform().SetParent(parentOrigin.get(), true);
  LeaveCamera();
  gameObject().SetActive(false);
}

void InGameFocusArrow::OnChangeTuto(bool active) {
  for (const auto& arrow : arrowObjArr)
    if (engine::GameObject* go = arrow.get()) go->SetActive(!active);
}

void InGameFocusArrow::StopMove() {
  StopAllCoroutines();
  engine::tween::Kill(engine::Ref<engine::Object>(&gameObject()));
}

void InGameFocusArrow::LeaveCamera() {
  if (PanAndZoom* camera = touchCamera_.get()) camera->onStartEveryTouch.RemoveListener(this);
  touchCamera_.reset();
}

void InGameFocusArrow::OnDestroy() {
  // Destroyed with its screen or by UnLoadUIAll before the next touch: the camera must not call
  // it afterwards.
  LeaveCamera();
  disposables.Clear();
}

void InGameFocusArrow::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameFocusArrow",
      [](engine::GameObject& root) {
        auto& focus = root.AddComponent<InGameFocusArrow>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 96, 96);
        auto& arrow = Kestovar::SharedPopups::AddImage(look, "Arrow", {0, 0}, {96, 96});
        if (auto* config = Kestovar::Config::Instance())
          arrow.sprite(config->GetIngameImg("Ingame_Arrow_Focus"));
        focus.arrowObjArr.push_back(&arrow.gameObject());
      },
      true);
}
