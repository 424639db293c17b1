#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "village/IInGameMode.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Text;
}
}  // namespace engine
class SpriteAnimation;
class PanAndZoom;
class MiniGameTower;

// A mini-game's mode: it registers with the switcher when created and starts.
class MiniGameMode : public engine::Component, public IInGameMode {
 public:
  engine::Ref<PanAndZoom> gameCamera;

  void Load() override {}
  void UnLoad() override {}
  void SetCameraBoundMinY(float value) override;

 protected:
  void Awake() override;
};

// A character of the tower.
class MiniGameBeggar : public engine::Component {
 public:
  enum class State : int { Idle = 0, Wait = 1, Beggaring = 2 };
  enum class Direction : int { Left = 0, Right = 1 };

  Direction dir = Direction::Left;
  engine::Ref<engine::Transform> CharacterRoot;
  int pickBeggarIdx = 0;
  engine::Ref<engine::GameObject> LoadCharactorInst;
  engine::Ref<::SpriteAnimation> curProductAni;
  State state = State::Idle;
  float deltaTime = 0;
  engine::Ref<engine::anim::Animator> textStateMessageAni;
  engine::Ref<engine::ui::Text> textStateMessage;
  std::function<void()> OnEnd;
  std::function<void()> OnEndSub;
  int waitingOrder = -1;
  float waitSaveDeltaTime = 0;

  void Init(int idx, Direction direction);
  void Recycle();
  void StartWorking();
};

// One working place of the tower with its character.
class TowerSlot : public engine::Component {
 public:
  enum class SlotState : int { Idle = 0, Working = 1 };

  MiniGameBeggar::Direction thisDir = MiniGameBeggar::Direction::Left;
  SlotState state = SlotState::Idle;
  engine::Ref<MiniGameBeggar> beggar;
  engine::Ref<MiniGameTower> tower;
  float deltaTime = 0;
  float processTime = 5;

  void Init(int idx);
  // Kept for the tower's later rules; it does nothing yet.
  void SpeedUp() {}
};

// The tower mini-game: four working places and its own bottom bar.
class MiniGameTower : public MiniGameMode {
 public:
  // The characters of the four places, in slot order.
  static constexpr int SlotCharacters[4] = {14, 17, 23, 25};

  std::vector<engine::Ref<TowerSlot>> slot;

  void Load() override;
  void OnClick();

  // The tower object "Tower" with its four places.
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
