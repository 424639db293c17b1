#pragma once
#include <string>

namespace engine::ui {
class RectTransform;
}
class TutorialEntity;
class TutorialEntityObjectActive;

namespace Kestovar {

class TutorialMapBuilder;

// The pieces of the maps that show an offer: while an offer popup is up the player decides on it with
// the popup's own buttons, so the map lets touches through to the screens below for that time.
namespace MapKit {

// A step that lets touches through the map's canvas (`catches` false) or catches them all again.
TutorialEntityObjectActive& CatchTouches(TutorialMapBuilder& map, const std::string& name, bool catches);

// The copy of a HUD button that a reveal step flies onto the real button: a square with the button's
// caption, shown while the step runs.
engine::ui::RectTransform& AddButtonCopy(TutorialMapBuilder& map, TutorialEntity& step,
                                         const std::string& captionKey);

}  // namespace MapKit
}  // namespace Kestovar
