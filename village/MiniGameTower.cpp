/*
 * Builds the tower mini-game's object and starts it. The template registered here makes the places
 * and their characters; when the mode on that object wakes, it becomes the current mini-game and
 * calls Load, which finds the camera controller, opens the bottom bar and hands each place its
 * character number.
 */
#include "village/MiniGameTower.h"

#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "core/SpriteAnimation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/system/Format.h"
#include "ui/UISystem.h"
#include "village/HudTowerBottom.h"
#include "village/MiniGameSystem.h"
#include "village/PanAndZoom.h"

// Without a camera controller the value is dropped; the tower has none until its Load has run.
void MiniGameMode::SetCameraBoundMinY(float value) {
  if (PanAndZoom* controller = gameCamera.get()) controller->boundMinY = value;
}

// Registers before loading, so code that Load sets off can already find this mode. Load is
// virtual, so a derived mode's own version runs here.
void MiniGameMode::Awake() {
  if (GameRoot* root = GameRoot::Instance())
    if (root->Find<MiniGameSystem>()) root->MiniGameSystem().CurMiniGame(this);
  Load();
}

void MiniGameBeggar::Init(int idx, Direction direction) {
  pickBeggarIdx = idx;
  dir = direction;
}

// The state is reset before OnEnd runs, so whatever the callback sets is not overwritten.
void MiniGameBeggar::Recycle() {
  state = State::Idle;
  deltaTime = 0;
  if (OnEnd) OnEnd();
}

void MiniGameBeggar::StartWorking() {
  if (::SpriteAnimation* anim = curProductAni.get()) anim->Play("Begging");
}

void TowerSlot::Init(int idx) {
  if (MiniGameBeggar* character = beggar.get()) character->Init(idx, thisDir);
}

void MiniGameTower::Load() {
  // 1.
  if (engine::Camera* camera = engine::Camera::main()) gameCamera = camera->GetComponent<PanAndZoom>();
  // 2.
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().OpenUI<HudTowerBottom>();
  // 3. A tower built with fewer places fills those it has.
  constexpr int wanted = static_cast<int>(std::size(SlotCharacters));
  // Three places take 14, 17 and 23; a fifth place would get no number.
  const int filled = std::min(wanted, static_cast<int>(slot.size()));
  if (filled < wanted)
    engine::Debug::LogWarning(
        engine::Format("MiniGameTower.Load: {0} of {1} slots, the others stay empty", filled, wanted));
  for (int i = 0; i < filled; ++i)
    if (TowerSlot* place = slot[static_cast<size_t>(i)].get()) place->Init(SlotCharacters[i]);
}

void MiniGameTower::OnClick() {
  engine::Debug::Log("asdfasdf");
}

void MiniGameTower::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate("Tower", "Tower", [](engine::GameObject& root) {
    auto& tower = root.AddComponent<MiniGameTower>();
    for (int i = 0; i < 4; ++i) {
      // Two places a floor, facing each other.
      auto go = engine::GameObject::Create(engine::Format("Slot_{0}", i), &root.transform());
      // The remainder picks the side and the quotient the floor: slot 0 is at (-1.5, 0), slot 3 at
      // (1.5, 2).
      go->transform().localPosition({i % 2 == 0 ? -1.5f : 1.5f, 2.0f * static_cast<float>(i / 2), 0});
      auto& place = go->AddComponent<TowerSlot>();
      place.thisDir = i % 2 == 0 ? MiniGameBeggar::Direction::Right : MiniGameBeggar::Direction::Left;
      place.tower = &tower;
      auto character = engine::GameObject::Create("Beggar", &go->transform());
      auto& beggar = character->AddComponent<MiniGameBeggar>();
      beggar.CharacterRoot = &character->transform();
      beggar.curProductAni = &character->AddComponent<::SpriteAnimation>();
      place.beggar = &beggar;
      // The order of adding decides the character, since Load pairs the two lists by index.
      tower.slot.push_back(&place);
    }
  });
}
