#pragma once
// Plays the running tutorial map of a shipped game the way a player does: at each step it taps what
// the step highlights (the pointer laid on the target, the proxy laid on an upgrade button), taps a
// conversation's bubble, taps anywhere
// for a step that waits for any tap, and otherwise lets frames pass. It notes every step it sees.
#include <functional>
#include <string>
#include <vector>

#include "tutorial/TutorialIdent.h"

namespace engine::testing {
class Harness;
}
class TutorialEntity;
class TutorialMap;

namespace tuttest {

// What a step is: its kind's name and the target ident it points at (None for none).
struct StepKind {
  std::string kind;
  TutorialIdent id = TutorialIdent::None;
  int targetIdx = -1;
};
StepKind KindOf(const TutorialEntity& step);

// The four kinds no map may use: they never end, or show money the player is not given.
bool IsExcludedKind(const TutorialEntity& step);

// The map the tutorial system runs now (the first of its queue), or none.
TutorialMap* RunningMap();

class TutorialMapPlayer {
 public:
  struct Seen {
    int index = 0;  // 0-based, in the map's order
    std::string name;
    StepKind kind;
    // At its first look: the register of its ident lives, or its dynamic target is there.
    bool targetPresent = true;
    // Seen still running after its start (it waits for something).
    bool waited = false;
    // The map's skip button showed while it waited.
    bool skipShown = false;
    // The popup the step waits on or opens, once it has one; and whether that popup shows and hides
    // through the standard screen animator.
    std::string popup;
    bool popupAnimated = true;
  };

  explicit TutorialMapPlayer(engine::testing::Harness& h) : h_(h) {}

  // Plays the running map until it ends (true), or until `stopBefore` (a 0-based step index) has
  // started (true, the map still running), or until one step holds it for `stepSeconds` (false).
  bool Play(int stopBefore = -1, double stepSeconds = 40);

  // Called once when a step is first seen; true when it has dealt with the step itself (the player
  // then only lets frames pass for it).
  std::function<bool(TutorialEntity&)> onStep;

  std::vector<Seen> seen;
  // Steps whose aimed tap was refused by the harness (something covered the highlighted target).
  std::vector<std::string> refusedTaps;

 private:
  // One action for the step (a tap), or nothing; false when the step takes no action of the player.
  bool Act(TutorialEntity& step);

  engine::testing::Harness& h_;
};

}  // namespace tuttest
