#pragma once

// The game modes; each loads its own scene.
enum class GameType : int { Main = 0, Event = 1, Tutorial = 2, None = 99 };
