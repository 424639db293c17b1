#pragma once
// What a shipped game must look like once a tutorial map is over, however it ended.
#include <string>
#include <vector>

class GameHarness;

namespace tuttest {

// Every game-wide tutorial state still on, one line each ("time scale 2", "InGameAllUnitBuyUI::
// TutorialPrice" ...); empty when the game is back to free play: the time scale is 1, the three free
// prices are off, the open barracks show, no upgrade card is in tutorial mode and no map runs.
std::vector<std::string> TutorialStateLeft();

// No tutorial runs, the last map's ledger put every switch back and no game-wide tutorial state is
// left (the lines of what is left make the failure message).
void ExpectBackInFreePlay();

// The items joined by "; ", for a failure message.
std::string Joined(const std::vector<std::string>& items);

// Presses the back key with no popup open (every popup is closed first) and tells whether the exit
// dialog came, as it does when no tutorial holds the key.
bool BackKeyOpensTheExitDialog(GameHarness& h);

}  // namespace tuttest
