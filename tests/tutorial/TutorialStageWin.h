#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

class UserDataSystem;

// The way to the tutorials that a won stage starts, in the game as it ships: a save from just before
// the stage, and the stage played through its buttons as a player plays it.
namespace tuttest {

// A returning player's save from just before a stage: `cleared` is the whole cleared-tutorial list,
// every main stage below `stage` is cleared, and the army stands full.
std::string SaveBeforeStage(int stage, const std::vector<std::string>& cleared,
                            const std::function<void(UserDataSystem&)>& more = {});

// Plays the next main stage through its buttons (the stage tab, the stage's node, the start button),
// lets the fight go on until its result shows (at most `fightSeconds` of game time) and taps the
// result's close button back to the village. False, with the reason in `failure`, when a screen on
// the way does not come or the battle is lost.
bool WinNextStage(GameHarness& h, std::string* failure = nullptr, double fightSeconds = 180);

// A save from just before `stage` booted, the stage won, and the tutorial it starts running; null
// when any of it fails.
std::unique_ptr<GameHarness> ArriveByWinning(int stage, const std::vector<std::string>& cleared,
                                             const std::function<void(UserDataSystem&)>& more = {});

}  // namespace tuttest
