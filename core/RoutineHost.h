#pragma once
#include "engine/core/Component.h"

namespace Kestovar {

// A component with no behaviour of its own: plain systems run their routines on it.
class RoutineHost : public engine::Component {};

}  // namespace Kestovar
