#pragma once
#include "engine/testing/LogCapture.h"

// The data suites (and those that share their fixtures) use the engine's capture.
using LogCapture = engine::testing::LogCapture;
