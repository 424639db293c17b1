#pragma once
#include "screens/InGamePageUI.h"

// Page 3 of the bottom pager, the stage map. Its map, nodes and chapters come with the stage map;
// here is the page the pager shows and refreshes after a battle.
class PageStageLobby : public InGamePageUI {
 public:
  // Lays the stage map out again; false (the pager passes it on).
  virtual bool StageRefresh() { return false; }
};
