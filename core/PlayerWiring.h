#pragma once

// Connects the game systems to what the player records announce (PlayerSignals) and answers what
// they ask (PlayerContext::Hooks). Every listener and answer reaches the registered root when it
// runs, so a record with no root around finds no game, as before any root exists. Wires once;
// later calls do nothing.
void WirePlayerRecords();
