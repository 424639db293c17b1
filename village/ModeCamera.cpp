/*
 * Looks up the running in-game mode afresh on each call and hands out its pan-and-zoom controller
 * or its engine camera. Nothing is cached here, and a missing root, system or mode gives null.
 */
#include "village/ModeCamera.h"

#include "core/GameRoot.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"

namespace Kestovar::ModeCamera {

PanAndZoom* Controller() {
  auto* root = GameRoot::Instance();
  auto* modes = root ? root->Find<::InGameSystem>() : nullptr;
  if (!modes) return nullptr;
  auto mode = modes->GetInGame<InGameMode>();
  return mode ? mode->IngameCamera() : nullptr;
}

engine::Camera* Main() {
  auto* root = GameRoot::Instance();
  auto* modes = root ? root->Find<::InGameSystem>() : nullptr;
  if (!modes) return nullptr;
  auto mode = modes->GetInGame<InGameMode>();
  return mode ? mode->MainCamera() : nullptr;
}

}  // namespace Kestovar::ModeCamera
