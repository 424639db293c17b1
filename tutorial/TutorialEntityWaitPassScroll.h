#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

class InGameTycoon;

// Holds the tutorial while the open quest-pass popup scrolls its whole ladder into view; without the
// popup it holds nothing.
class TutorialEntityWaitPassScroll : public TutorialEntity {
 public:
  // Not read.
  engine::Ref<InGameTycoon> igt;

  void StartEntity() override;
};
