/*
 * Switches a page's object on or off, then records it in IsShow.
 */
#include "screens/InGamePageUI.h"

#include "engine/core/GameObject.h"

void InGamePageUI::Show() {
  gameObject().SetActive(true);
  IsShow = true;
}

void InGamePageUI::Hide() {
  gameObject().SetActive(false);
  IsShow = false;
}
