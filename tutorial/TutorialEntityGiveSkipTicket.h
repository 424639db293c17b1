#pragma once
#include "tutorial/TutorialEntity.h"

// Hands a player who has already gone beyond the first chapter half a skip ticket for each main stage
// cleared there, shown in the skip-reward popup; ends once the popup is set up (the player closes it).
// A player with no such clears gets nothing and the step ends at once.
class TutorialEntityGiveSkipTicket : public TutorialEntity {
 public:
  void StartEntity() override;

  // The main stages the player has cleared beyond the first chapter.
  static int ClearedBeyondFirstChapter();
};
