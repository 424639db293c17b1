#pragma once
#include <functional>
#include <string>

#include "engine/testing/HarnessOptions.h"

class GameHarness;
class UserDataSystem;

// The game as it ships, booted in the suites: its entries' assets, and a returning player's save.
namespace Kestovar::testing {

// Harness options that register the shipped entries' assets from the source tree.
engine::testing::HarnessOptions ShippedOptions(engine::testing::HarnessOptions options = {});

// A first start as a new player leaves a save; the player has then played past the tutorials, and
// today's reset has run with the day's attendance collected. `more`
// changes the records before the save is written. Returns the save file's path, in a kept data
// folder that `BootFromSave` takes over.
std::string ReturningPlayersSave(const std::function<void(UserDataSystem&)>& more = {});

// Moves the save into the harness's data folder (removing the folder it came from) and boots the game
// to the end of its loading. False when the boot did not complete.
bool BootFromSave(GameHarness& h, const std::string& saved);

}  // namespace Kestovar::testing
