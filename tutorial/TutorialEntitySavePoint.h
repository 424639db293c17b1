#pragma once
#include <string>

#include "tutorial/TutorialEntity.h"

// Records a point of a tutorial in the player's cleared-tutorial list, once.
class TutorialEntitySavePoint : public TutorialEntity {
 public:
  int tutorialNum = 0;
  std::string pointCode;

  void StartEntity() override;
  // "tutorial_{tutorialNum}_{pointCode}".
  std::string Getkey() const;
};
