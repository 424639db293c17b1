#include "tutorial/TutorialSystem.h"

#include <algorithm>

#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"

bool TutorialSystem::IsActive(const std::string&) const {
  // No tutorial map runs until the tutorial engine starts one.
  return false;
}

bool TutorialSystem::IsClearTuto(const std::string& key) const {
  auto* userData = PlayerContext::UserData();
  if (!userData) return false;
  const auto& cleared = userData->Tutorial;
  return std::find(cleared.begin(), cleared.end(), key) != cleared.end();
}
