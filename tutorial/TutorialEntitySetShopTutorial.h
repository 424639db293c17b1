#pragma once
#include "tutorial/TutorialEntity.h"

// Brings in the shop and piggy-bank buttons for the shop tutorial and has the hero gacha offer its
// tutorial draw at its next set-up.
class TutorialEntitySetShopTutorial : public TutorialEntity {
 public:
  void StartEntity() override;
};
