#pragma once
// The ways a player takes in the game as it ships to the triggers of the offer and subjugation
// tutorials, and the records a save for them needs.
#include "tests/support/ShippedGame.h"

class GameHarness;
class UserDataSystem;

namespace tuttest {

// Records for a save: main stages 1 to `last` entered and cleared.
void ClearMainStages(UserDataSystem& user, int last);
// Records for a save: an army of the best unit of every barracks, up to the army's cap.
void StrongArmy(UserDataSystem& user);
// Records for a save: one card of each of the first `count` heroes of that grade in the table.
void UnlockHeroes(UserDataSystem& user, int count, int grade);

// The village page is up, the loading overlay gone and the launch settled.
bool SettleInVillage(GameHarness& h);
// From the village: the stage tab, the node of main stage `stage`, its start, the battle to its
// victory and the result's close button.
bool WinMainStage(GameHarness& h, int stage);

using Kestovar::testing::ShownScreen;

// Closes a shown offer popup with its own close button once that takes touches; false when the
// harness refuses the tap.
bool CloseWithItsButton(GameHarness& h, Kestovar::UIBase& popup);

}  // namespace tuttest
