#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

// The current main quest in detail: its progress, rewards, claim button and shortcut. The guide
// pointer attaches to its claim button once it has been loaded.
class PopupquestDetail : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupquestDetail;
};
