#include "engine/render/HeadlessRenderer.h"
