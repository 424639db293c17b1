#pragma once
// Plays the tutorial maps of the game as it ships, the way a player does: the running map's
// conversation is tapped on its bubble, a tap step's pointer (laid on the highlighted target) is
// tapped, and other steps are let run; a test deals with a step the player answers on a screen of
// the game (an offer) through `onStep`. Also the ways to the maps' triggers a player takes.
#include <functional>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

class GameHarness;
namespace engine {
class GameObject;
}
class TutorialEntity;
class TutorialMap;
class UserDataSystem;

namespace tuttest {

class ShippedMapPlay {
 public:
  explicit ShippedMapPlay(GameHarness& h) : h_(h) {}

  // Records for a save: main stages 1 to `last` entered and cleared.
  static void ClearMainStages(UserDataSystem& user, int last);
  // Records for a save: an army of the best units of every barracks, to the army's cap.
  static void StrongArmy(UserDataSystem& user);

  // The village page is up, the loading overlay gone and the launch popups settled.
  bool SettleInVillage();
  // From the village: the stage map, the node of main stage `stage`, its start, the battle to the
  // victory and the result's close button.
  bool WinMainStage(int stage);

  // The map the tutorial system runs now, or null.
  static TutorialMap* RunningMap();
  // Plays the running map (and any map waiting behind it) to the end of the tutorial; false when one
  // step holds it for `stepSeconds`.
  bool PlayToEnd(double stepSeconds = 30);
  // Called once when a step starts; true when the test has answered the step itself.
  std::function<bool(TutorialEntity&)> onStep;
  // The steps in the order they ran, by object name.
  std::vector<std::string> steps;
  // Steps whose aimed tap the harness refused (something covered the target).
  std::vector<std::string> refusedTaps;

  // Nothing a map switches on is left on: the time scale is 1, no free price or tutorial mode is on
  // and no tutorial is active.
  static bool LeftNothingOn();

  template <class T>
  static T* Shown() {
    GameRoot* root = GameRoot::Instance();
    T* screen = root ? root->UISystem().GetUI<T>() : nullptr;
    return screen && screen->showPhase() == Kestovar::UIBase::ShowPhase::Shown ? screen : nullptr;
  }

 private:
  bool Act(TutorialEntity& step);
  bool TapOn(engine::GameObject& target);
  GameHarness& h_;
};

}  // namespace tuttest
