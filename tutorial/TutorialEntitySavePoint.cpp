/*
 * Adds this point's key to the player's Tutorial list if it is not there yet, and ends either way,
 * even without user data.
 */
#include "tutorial/TutorialEntitySavePoint.h"

#include <algorithm>

#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/system/Format.h"

void TutorialEntitySavePoint::StartEntity() {
  TutorialEntity::StartEntity();
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  const std::string mark = Getkey();
  if (user && std::find(user->Tutorial.begin(), user->Tutorial.end(), mark) == user->Tutorial.end()) {
    user->Tutorial.push_back(mark);
    // The mark must outlive a game that dies before its next save.
    user->Save(false);
  }
  Done();
}

// With tutorialNum 3 and pointCode "a" the key is "tutorial_3_a". Marks are compared as whole
// strings, so a changed format no longer matches keys already stored.
std::string TutorialEntitySavePoint::Getkey() const {
  return engine::Format("tutorial_{0}_{1}", tutorialNum, pointCode);
}
