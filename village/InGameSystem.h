#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "core/GameType.h"
#include "engine/core/Ref.h"
#include "village/InGameMode.h"

// The game-mode switcher: starts a game type behind the loading overlay, keeps the mode its scene
// registered and answers which mode runs, and owns the steps that run once the village is ready:
// the launch chain, the new-game reset and the second intro.
class InGameSystem {
 public:
  // One launch chain: the steps still to run, and the action that runs the next one (nothing once
  // the queue is empty). It lives as long as something keeps NextAction.
  struct PopupChain {
    std::deque<std::function<void()>> ActionQueue;
    std::function<void()> NextAction;
  };

  virtual ~InGameSystem() = default;

  // The registered mode; reads as none once that mode has been destroyed with its scene.
  engine::Ref<InGameMode> CurInGame;
  // Set once the launch popups have opened for the current mode start; cleared when a mode's scene
  // has loaded.
  bool firstInit = false;

  // The registered mode when it is a T or derives from one; none otherwise.
  template <class T>
  T* GetInGame() const {
    return dynamic_cast<T*>(CurInGame.get());
  }
  // Makes the mode the registered one, in place of any earlier one.
  void RegisteInGame(InGameMode* mode);

  // Starts the game type; action runs once its scene has loaded.
  virtual void ChangeMode(GameType type, std::function<void()> action = {});
  // Shows the loading overlay and loads the scene of the type; callback runs once it has loaded.
  void StartGame(GameType type, std::function<void()> callback);
  // Whether the player is playing the early tutorial again: tutorial "1" cleared, "2" not, no stage
  // cleared and fewer than 3 units in the army.
  bool IsPlayTutorial() const;
  // The second intro before tutorial "1".
  void StartIntro();
  // The battle and package preferences a new start begins from.
  void ResetPlayerPrefs();

  // The new-game reset (the argument is not read).
  virtual void NextGameStage(int stage);
  // The launch chain the village stage runs at the end of its layout.
  void InitPopups();
  // The attendance and offline-earnings popups, once per mode start.
  void OpenLaunchPopup();

 private:
  void OfflineReward();
};
