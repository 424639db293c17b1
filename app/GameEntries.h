#pragma once

namespace Kestovar {
struct GameEntries;
}

namespace Kestovar::app {

// The game as it ships: every folder's entry and every system, in the order the start-up runs them.
// The executable hands it to the start-up; the tests boot the same list.
const GameEntries& ShippedEntries();

}  // namespace Kestovar::app
