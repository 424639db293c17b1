#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "core/GameRoot.h"
#include "engine/testing/HarnessOptions.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

namespace engine {
class AssetCatalog;
}
class GameHarness;
class HUDBottom;
class UserDataSystem;

// The game as it ships, booted in the suites: its entries' assets, and a returning player's save.
namespace Kestovar::testing {

// The shipped entries' assets in `catalog`, and a world canvas and a UI root under the root's
// screens, for a fixture that builds the game's screens on its own root.
void ShippedScreens(engine::AssetCatalog& catalog, GameRoot& root);

// The screen of that type once it has finished showing, or null.
template <class T>
T* ShownScreen() {
  GameRoot* root = GameRoot::Instance();
  T* screen = root ? root->UISystem().GetUI<T>() : nullptr;
  return screen && screen->showPhase() == Kestovar::UIBase::ShowPhase::Shown ? screen : nullptr;
}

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

// The pager once the village page shows and the loading overlay has gone, three seconds on; null when
// that does not come within ten seconds.
HUDBottom* WaitForTheVillagePage(GameHarness& h);

// Whether the pager's page move and its snapping scroll have both come to rest.
bool PagerResting(HUDBottom& bottom);

// Taps the pager's tab, steps until the pager rests (four seconds at most), then three frames more.
// False when the tab is missing, its tap did not land or the pager did not come to rest.
bool TurnToTab(GameHarness& h, HUDBottom& bottom, size_t tab);

}  // namespace Kestovar::testing
