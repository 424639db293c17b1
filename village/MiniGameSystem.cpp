#include "village/MiniGameSystem.h"

#include "engine/assets/Assets.h"
#include "village/MiniGameTower.h"

void MiniGameSystem::LoadMiniGame(MiniGameType type) {
  const char* address = nullptr;
  switch (type) {
    case MiniGameType::Tower:
      address = "Tower";
      break;
  }
  if (!address) return;
  curType = type;
  // The mode on the object registers itself when it is created.
  engine::Assets::InstantiateAsync(address);
}
