#pragma once
#include <functional>

namespace Kestovar {
class UIBase;
}

// What the bottom panels over the village share: they keep their opener's close action until their
// own hide has ended, and the bottom pager's side parts stay hidden while they are open.
namespace Kestovar::BottomPanel {

// The start of a panel's hide: the opener's close action moves into hideEvent (to run when the hide
// has ended) and the panel leaves the open-popup list, so the back key finds the popup below it.
// False when a hide of the panel is already under way: the call is to be ignored, and the action
// held from the first call stays.
bool BeginHide(UIBase& panel, std::function<void()>& hideEvent, bool& hiding);
// The end of the hide: the held action runs (once).
void EndHide(std::function<void()>& hideEvent, bool& hiding);
// The pager's side buttons and the village page's side group, when the pager exists.
void ShowPagerSide(bool show);
// The end of a barracks panel's hide: its unit status, ads button and quest widget hide, the pager's
// side parts come back and the held action runs.
template <class Panel>
void EndBarracksHide(Panel& panel, std::function<void()>& hideEvent, bool& hiding) {
  if (auto* info = panel.info.get()) info->Hide();
  if (auto* button = panel.adsFlyBtn.get()) button->Hide();
  if (auto* quest = panel.questBtn.get()) quest->Hide();
  ShowPagerSide(true);
  EndHide(hideEvent, hiding);
}
// The barracks-button and card sound.
void PlayClick();

}  // namespace Kestovar::BottomPanel
