#pragma once

namespace Kestovar::TutorialRewardFlow {
// Raises the open hero slots from none to one and plays the first slot's open effect on the village
// ground (none while another mode runs).
void OpenFirstHeroSlot();
}  // namespace Kestovar::TutorialRewardFlow
