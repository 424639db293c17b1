#pragma once
#include "engine/core/Component.h"

// A component with no behaviour of its own: plain systems run their routines on it.
class RoutineHost : public engine::Component {};
