#pragma once
#include "core/DeveloperTools.h"

#if YUVANTRA_DEVELOPER_TOOLS
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameRoot;
namespace engine {
class GameObject;
class BigInteger;
namespace ui {
class InputField;
}
}  // namespace engine

// The developer's window: one text input and a button per command, each changing the player's data
// directly. Built with the root in a developer build; start-up destroys it unless the game was
// started to keep it. Most commands read the input; an input that does not parse changes nothing.
class CheatWindow : public engine::Component {
 public:
  engine::Ref<engine::ui::InputField> inputField;

  void SetMoney();
  void SetRune();
  void SetMaterial();
  void SetCash();
  void CreateAdsFly();
  void OpenFacility();
  void AllclearQuest();
  void AddHeroSlot();
  void SetGroundMax() {}
  void StartTutorial();
  void TutorialAllClear();
  void GameSpeed();
  void AddItem();
  void AddEraItem();
  void CreateHeroUnit();
  void RemoveUnitList();
  void AddEra();
  void EraLevelUp();
  void EraExpUp();
  void HistoryClear();
  void RemoveTutorial();
  void OfflineReward();
  void QuestJump();
  void SwitchEditorBtn();
  void AddHeroAll();
  void AddHero();
  void SetBarracksLevel(int barracksId);
  void AddUnit(int barracksType);
  void SetTreasureHunt();

  // The daily dungeon's time that one press of Q adds and of W takes off, in seconds.
  static constexpr int DungeonTimeStep = 1800;
  // The sorting order of the window's canvas on the top layer: above every page, popup and tutorial
  // map.
  static constexpr int SortingOrder = 32500;
  // The highest tutorial key the all-clear marks cleared.
  static constexpr int LastTutorialKey = 19;

  // Builds the window, inactive, on the root's main canvas and points the root's CheatWindow at it.
  static engine::GameObject& Build(GameRoot& root);

 protected:
  void Update() override;

 private:
  // The input as an integer of each kind; nullopt (logged) when it does not parse.
  std::optional<int> ReadInt();
  std::optional<engine::BigInteger> ReadBig();
  void ClearInput();
};
#endif
