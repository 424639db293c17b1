#include "progression/QuestGuideSystem.h"

// The marker and its target button come with the quest screens; with none there is nothing to show.
void QuestGuideSystem::Update() {}

void QuestGuideSystem::CreateGuide() { on = false; }
