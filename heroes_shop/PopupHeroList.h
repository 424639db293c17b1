#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
}

// The hero picker that fills one empty hero slot. Its rows, sorting and slot changes come with the
// hero screens; until then it lists no row, and the tutorial's look-ups find none.
class PopupHeroList : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroList;

  // The select-button object of the first row, or none when there is no row.
  engine::GameObject* GetFirstItem() const;
  // The select-button object of the row showing hero hid, or none.
  engine::GameObject* GetUnitItem(int hid) const;
};
