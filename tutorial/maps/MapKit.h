#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/system/Vector2.h"
#include "tutorial/TutorialIdent.h"

class TutorialEntity;
class TutorialEntityClickWait;
class TutorialEntityClickWaitCount;
class TutorialEntityConversation;
class TutorialEntityFocus;
class TutorialEntityMoveClickObj;
class TutorialPlaySound;

namespace Kestovar {

class TutorialMapBuilder;

// Marks the step from which the map's skip button shows: when the runner gives the step its turn the
// button comes up and stays for the rest of the map. Every map puts it on its first step that waits
// for the player, so that no step can hold the player under a canvas that swallows every touch.
class TutorialSkipShown : public engine::Component {
 public:
  void OnEnable() override;
};

// The pieces the nine maps are written with, on top of the builder kit: each adds one step under the
// map's root (the steps run in the order they are added) with the bubble, mask, pointer or hand it
// needs, and returns it for the values the map sets further.
namespace MapKit {

// Where the speech bubble of a conversation sits unless a step says otherwise (lower middle).
inline constexpr engine::Vector2 kBubbleAt{0, -560};

// The skip button shows from this step on.
void ShowSkipFrom(TutorialEntity& step);
// Whether the skip button shows from this step on.
bool ShowsSkip(const TutorialEntity& step);

// One line of speech by its text key ("str_tuto_<map>_<nn>").
TutorialEntityConversation& Talk(TutorialMapBuilder& map, const std::string& name, const std::string& textKey,
                                 engine::Vector2 at = kBubbleAt);

// Frames the target of `id` (index `idx` for the dynamic idents) and waits for a tap inside it, which
// is passed on to the target: the mask on the hole and a pointer on the target.
TutorialEntityClickWait& TapOn(TutorialMapBuilder& map, const std::string& name, TutorialIdent id,
                               int idx = -1);

// As TapOn, until `count` taps have reached the target, with a counter "n/count" above it.
TutorialEntityClickWaitCount& TapCount(TutorialMapBuilder& map, const std::string& name, TutorialIdent id,
                                       int count, int idx = -1);

// Flies the pointer hand from the screen's middle to the target and frames it on the way.
TutorialEntityMoveClickObj& HandTo(TutorialMapBuilder& map, const std::string& name, TutorialIdent id,
                                   int idx = -1);

// Frames the target; with `waitTap` the step ends at the next tap anywhere (not passed on), else at once.
TutorialEntityFocus& FocusOn(TutorialMapBuilder& map, const std::string& name, TutorialIdent id, bool waitTap,
                             int idx = -1);

// Plays a sound effect of the SoundPlayer registry once.
TutorialPlaySound& Sound(TutorialMapBuilder& map, const std::string& name, const std::string& soundKey);

}  // namespace MapKit
}  // namespace Kestovar
