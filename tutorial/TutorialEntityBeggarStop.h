#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntityConversation.h"

class InGameBeggar;

// A conversation held while the first walker of the village is on screen; the closing tap lets the
// walker go on.
class TutorialEntityBeggarStop : public TutorialEntityConversation {
 public:
  engine::Ref<InGameBeggar> beggar;

  void StartEntity() override;
  void Update() override;
};
