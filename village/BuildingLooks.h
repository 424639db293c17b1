#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the barracks floors, the laboratory and the upgrade hall share: one look per era and the
// bounce of a tap.
namespace Kestovar::BuildingLooks {

// The look of an era among `length` looks: era - 1, held to the last look above and to the first
// below; -1 (no look) for an empty list.
int EraLookIndex(int era, int length);
// Shows the look at idx and hides the others (idx -1: none), touching only those that change.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& looks, int idx);
// The bounce of a floor: three scale steps back to (s, 1, 1), the tilt taken off at once. Built
// paused and kept, so a tap restarts it; s is the sign of root's horizontal scale now.
engine::tween::Sequence FloorBounce(engine::Transform& root);
// The bounce of the laboratory and the upgrade hall: two steps that leave the building tilted by 1°.
engine::tween::Sequence HallBounce(engine::Transform& root);
// Squashes root to (0.85, 0.85, 1) tilted by 7° and runs the bounce from its beginning.
void Bounce(engine::Transform* root, engine::tween::Sequence& bounce);

}  // namespace Kestovar::BuildingLooks
