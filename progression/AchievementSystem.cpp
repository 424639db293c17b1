#include "progression/AchievementSystem.h"

// The lists are built by the achievement screens once they exist.
void AchievementSystem::Init() { isInit = true; }
