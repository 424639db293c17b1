#pragma once
#include "engine/core/Component.h"

// The battle controller of the daily dungeon's field on the village stage. Its waves come with the
// dungeon; the stage only holds it.
class InGameDungeon : public engine::Component {};
