#pragma once
#include <functional>

#include "engine/system/Vector3.h"

namespace engine::ui {
class RectTransform;
}

namespace Kestovar::TutorialFlight {

// Readies a HUD button's copy for its pop: centred anchors, scale 0 (unseen until it pops), and the
// middle of the screen unless keepAnchoredPos (the two copies of the right-hand buttons start where
// they are laid out).
void Prepare(engine::ui::RectTransform& copy, bool keepAnchoredPos = false);
// The pop-and-fly of a prepared copy: it pops up, bounces, flies to the real button's world position
// and settles there. `arrival` runs when the copy lands (1.0 s in, before the settle bounce), `end`
// when everything has played (1.3 s). Game time throughout; the tweens belong to the copy, so they
// go with it.
void PopAndFly(engine::ui::RectTransform& copy, engine::Vector3 target, std::function<void()> arrival,
               std::function<void()> end);

}  // namespace Kestovar::TutorialFlight
