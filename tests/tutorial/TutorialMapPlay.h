#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/GameHarness.h"

class TutorialEntity;
class UserDataSystem;

// A tutorial played in the game as it ships, from its trigger to its end, the way a player does it:
// the harness taps the target the running step highlights (once nothing else lies on it) and the
// conversations, and steps frames between; it never calls game code to move the map on.
namespace tuttest {

// A returning player's save from just before a stage: `cleared` is the whole cleared-tutorial list,
// every main stage below `stage` is cleared, and the army stands full.
std::string SaveBeforeStage(int stage, const std::vector<std::string>& cleared,
                            const std::function<void(UserDataSystem&)>& more = {});

class MapPlayer {
 public:
  explicit MapPlayer(GameHarness& h) : h_(h) {}

  // Plays the next main stage through its buttons (the stage tab, the stage's node, the start
  // button), lets the fight run `fightSeconds`, has the battle report its win, and once the result
  // shows taps its close button back to the village. False (see failure) when a screen does not come.
  bool WinNextStage(double fightSeconds = 3);

  // Plays the running tutorial until no map runs (or `maxSeconds` pass): each step waiting for a tap
  // gets one on its target. False when the time ran out.
  bool PlayToEnd(double maxSeconds = 120);

  // Every tap aimed at a highlighted target, in order, with what it hit ("ok" or why not).
  struct TapRecord {
    std::string step;
    std::string target;
    bool ok = false;
  };
  const std::vector<TapRecord>& taps() const { return taps_; }
  // The names of the steps the map ran, in order.
  const std::vector<std::string>& steps() const { return steps_; }
  int failedTaps() const;
  // Called with each step's name as the step starts.
  std::function<void(const std::string&)> onStep;
  // Why WinNextStage stopped.
  const std::string& failure() const { return failure_; }

 private:
  // Waits until the object is shown and the first thing hit at its centre is it (a popup still
  // coming in, a lock still going), then taps it.
  bool TapWhenClear(TutorialEntity& step, engine::GameObject& target);
  bool TapButtonWhenReady(engine::GameObject& target, double maxSeconds = 10);

  GameHarness& h_;
  std::vector<TapRecord> taps_;
  std::vector<std::string> steps_;
  std::string failure_;
};

}  // namespace tuttest
