#pragma once
#include "engine/core/Component.h"

namespace Kestovar {

// Sits on an audio object so the sound player's routines have somewhere to run.
class AudioRoutineHost : public engine::Component {};

}  // namespace Kestovar
