#pragma once
#include "engine/core/Component.h"

// The offer-wall component the facade keeps a reference to; the game has no offer wall, so it holds
// nothing and does nothing.
class KvTapjoyProp : public engine::Component {};
