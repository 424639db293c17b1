#include "tutorial/TutorialSystem.h"

#include "data/player/PlayerRules.h"

bool TutorialSystem::IsActive(const std::string&) const {
  // No tutorial map runs until the tutorial engine starts one.
  return false;
}

bool TutorialSystem::IsClearTuto(const std::string& key) const {
  return PlayerRules::IsClearTuto(key);
}
