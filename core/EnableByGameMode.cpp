#include "core/EnableByGameMode.h"

#include "core/CurrentGameType.h"
#include "engine/core/GameObject.h"

void EnableByGameMode::Awake() {
  const bool visible = VisibleIn(CurrentGameType::Get());
  if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}
