#pragma once
#include <string>

#include "tutorial/TutorialEntity.h"

// Marks a scenario as seen in the preference store (the key set to 1).
class TutorialEntitiySaveScenario : public TutorialEntity {
 public:
  std::string key;

  void StartEntity() override;
};
