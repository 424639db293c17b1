/*
 * Hands the fever page a copy of the dust's delete action on a press, or runs that action itself.
 */
#include "village/Dust.h"

#include "core/GameRoot.h"
#include "screens/PageFever.h"
#include "ui/UISystem.h"

void Dust::Pressd() {
  auto* root = GameRoot::Instance();
  if (!root) return;
  root->UISystem().OpenUI<PageFever>(
      [onDelete = OnDelete](PageFever& page) { page.AddDeleteListener(onDelete); });
}

void Dust::Delete() {
  if (!OnDelete) return;
  // Emptied before the call, so an action that re-enters Delete finds nothing to run.
  auto action = std::move(OnDelete);
  OnDelete = {};
  action();
}
