#pragma once
// How a shipped game comes to the start of each tutorial map: one function per map key, in its own
// file (tests/tutorial/arrivals/Arrive<Key>.cpp), shared by the map's own test and the table tests
// over all nine maps. Each makes the harness (with the shipped content; a save it needs is made
// first, since one engine lives at a time) and returns it once the map runs (its first step has
// started), or null; it plays the way there as a player would where the map's test says so.
#include <memory>
#include <string>

#include "tests/support/GameHarness.h"

namespace tuttest {

// The map keys, in the order of the key table.
inline const char* const kMapKeys[] = {"1", "2", "3", "4", "5", "101", "102", "9", "11"};

std::unique_ptr<GameHarness> ArriveAtTutorial1();
std::unique_ptr<GameHarness> ArriveAtTutorial2();
std::unique_ptr<GameHarness> ArriveAtTutorial3();
std::unique_ptr<GameHarness> ArriveAtTutorial4();
std::unique_ptr<GameHarness> ArriveAtTutorial5();
std::unique_ptr<GameHarness> ArriveAtTutorial9();
std::unique_ptr<GameHarness> ArriveAtTutorial11();
// The same with only the heroes a first session ends with: its grade-1 hero in a village slot and the
// two fixed draws of higher grades.
std::unique_ptr<GameHarness> ArriveAtTutorial11AfterFirstSession();
std::unique_ptr<GameHarness> ArriveAtTutorialAdsFree();
std::unique_ptr<GameHarness> ArriveAtTutorialStarterPack();
// By key ("1" ... "102").
std::unique_ptr<GameHarness> ArriveAtTutorial(const std::string& key);

// Until a map's own way there is written: a returning player whose cleared list lacks the key (for
// "3" also "4", which a save cannot hold without "3"), booted into the village, where the tutorial
// is started directly.
std::unique_ptr<GameHarness> ArriveDirectly(const std::string& key);

// Steps until the tutorial system runs a map; false after `seconds`.
bool WaitForRunningMap(GameHarness& h, double seconds = 10);

}  // namespace tuttest
