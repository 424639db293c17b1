#pragma once
#include "engine/core/Component.h"
#include "screens/IPageUI.h"

// The base of the five pages of the bottom pager: a page is shown by activating its object and
// hidden by deactivating it; the pager calls these when its tab turns on or off. A page's creation
// hook (Awake) runs when the pager is loaded, even while the page sits inactive.
class InGamePageUI : public engine::Component, public Kestovar::IPageUI {
 public:
  bool IsShow = false;

  void Show() override;
  virtual void Hide();
};
