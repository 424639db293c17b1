/*
 * Sets its object active or inactive once, on Awake, from the root's game type; no root counts as
 * None.
 */
#include "core/EnableByGameMode.h"

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"

namespace {
GameType CurrentType() {
  auto* root = GameRoot::Instance();
  return root ? root->CurGameType : GameType::None;
}
}  // namespace

void EnableByGameMode::Awake() {
  const bool visible = VisibleIn(CurrentType());
  if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}
